// Language texts that the screens use as printf formats. The language files come from outside
// the program, so each such text is checked against the arguments the screen passes before it
// is used; a text that does not fit is logged once and a built-in format takes its place.
#pragma once
#include <cstdio>
#include <string>

// Whether `format` takes exactly the arguments of `signature`, in order: 'f' a double, 'd' an
// int, 's' a text. Flags, width, precision and "%%" are allowed; '*', "%n", positional
// arguments and length modifiers are not.
bool format_fits(const char* format, const char* signature);

// The text of `key` when it fits `signature`, else `fallback` (each misfit text is logged once).
const char* checked_format(const char* key, const char* signature, const char* fallback);

// The text of `key` formatted with the arguments, whose kinds `signature` names.
template <typename... Args>
std::string format_language_text(const char* key, const char* signature, const char* fallback, Args... args) {
  const char* format = checked_format(key, signature, fallback);
  char text[512];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
  std::snprintf(text, sizeof text, format, args...);
#pragma GCC diagnostic pop
  return text;
}
