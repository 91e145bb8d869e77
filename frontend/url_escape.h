// Building addresses for the desktop's address opener.
#pragma once

#include <string>
#include <string_view>

namespace frontend {

// RFC 3986 percent-escaping: everything but unreserved characters (A-Z a-z 0-9 - . _ ~) becomes
// %XX of its UTF-8 bytes, so spaces, line breaks, '&' and '=' survive inside a query value.
std::string PercentEscape(std::string_view text);

// "mailto:?subject=...&body=..." with both parts escaped: how a desktop shares text.
std::string MailtoAddress(std::string_view subject, std::string_view body);

}  // namespace frontend
