# Precompiled headers: the standard and third-party headers that nearly every source includes,
# parsed once instead of once per source. The first library of a group compiles them and the
# rest of the group reuses that; test executables do the same with the test frameworks added.
# Headers of this project stay out, so editing one never rebuilds a precompiled header.
option(DUNMARROW_PCH "Precompile the common standard and third-party headers" ON)

# ccache caches a source compiled with a precompiled header only when told to trust the header's
# macros and time stamps; without this every such source would bypass the cache.
if(DUNMARROW_PCH)
  foreach(lang C CXX)
    if(CMAKE_${lang}_COMPILER_LAUNCHER MATCHES "(^|/)ccache$")
      set(CMAKE_${lang}_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
        CCACHE_SLOPPINESS=pch_defines,time_macros ${CMAKE_${lang}_COMPILER_LAUNCHER})
    endif()
  endforeach()
endif()

set(DUNMARROW_PCH_library
  <algorithm> <cstdint> <filesystem> <functional> <memory> <optional> <string> <string_view>
  <unordered_map> <utility> <vector>
  <fmt/format.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp> <nlohmann/json.hpp>)
set(DUNMARROW_PCH_test ${DUNMARROW_PCH_library} <gmock/gmock.h> <gtest/gtest.h>)

# kind: library or test (which headers); group: the targets that share one precompiled header,
# the kind's own when empty.
function(dunmarrow_precompile target kind group)
  if(NOT DUNMARROW_PCH)
    return()
  endif()
  if(NOT group)
    set(group ${kind})
  endif()
  # GCC 12 takes the standard headers' own std::string inlines for out-of-bounds copies once they
  # come from a precompiled header; the tests' string building is where that shows.
  if(kind STREQUAL test AND CMAKE_CXX_COMPILER_ID STREQUAL GNU)
    target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overflow)
  endif()
  get_property(host GLOBAL PROPERTY dunmarrow_pch_${group})
  if(host)
    target_precompile_headers(${target} REUSE_FROM ${host})
  else()
    set_property(GLOBAL PROPERTY dunmarrow_pch_${group} ${target})
    target_precompile_headers(${target} PRIVATE ${DUNMARROW_PCH_${kind}})
  endif()
endfunction()
