// Keys and mouse buttons by the names scenes, scripts and the frontend use ("Escape", "G",
// "Space", "Mouse0").
#pragma once

#include <optional>
#include <string_view>

namespace engine {

// clang-format off
#define DUNMARROW_KEY_CODES(X)                                                                  \
    X(A) X(B) X(C) X(D) X(E) X(F) X(G) X(H) X(I) X(J) X(K) X(L) X(M) X(N) X(O) X(P) X(Q) X(R)   \
    X(S) X(T) X(U) X(V) X(W) X(X) X(Y) X(Z)                                                     \
    X(Alpha0) X(Alpha1) X(Alpha2) X(Alpha3) X(Alpha4) X(Alpha5) X(Alpha6) X(Alpha7) X(Alpha8)   \
    X(Alpha9)                                                                                   \
    X(Space) X(Escape) X(Return) X(Tab) X(Backspace) X(Delete) X(Insert) X(Home) X(End)         \
    X(PageUp) X(PageDown) X(UpArrow) X(DownArrow) X(LeftArrow) X(RightArrow)                    \
    X(LeftShift) X(RightShift) X(LeftControl) X(RightControl) X(LeftAlt) X(RightAlt)            \
    X(F1) X(F2) X(F3) X(F4) X(F5) X(F6) X(F7) X(F8) X(F9) X(F10) X(F11) X(F12)                  \
    X(Mouse0) X(Mouse1) X(Mouse2)

enum class KeyCode {
#define DUNMARROW_KEY_ENUM(name) name,
    DUNMARROW_KEY_CODES(DUNMARROW_KEY_ENUM)
#undef DUNMARROW_KEY_ENUM
    Count
};
// clang-format on

inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Count);

// Case-insensitive: "escape" and "Escape" are the same key.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);
std::string_view KeyName(KeyCode key);

}  // namespace engine
