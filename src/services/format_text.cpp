/*
 * Guards printf against outside texts: format_fits reduces each conversion to a kind letter and
 * compares it with the signature, and checked_format picks the text or the fallback.
 */
#include "services/format_text.h"

#include <cstring>
#include <set>
#include <string>
#include <utility>

#include "services/language.h"
#include "services/log.h"

bool format_fits(const char* format, const char* signature) {
  if (!format || !signature) return false;
  const char* want = signature;
  // In "%5.1f km" the 5 and the .1 are skipped, and f matches the signature "f".
  for (const char* p = format; *p; ++p) {
    if (*p != '%') continue;
    ++p;
    if (*p == '%') continue;
    while (*p && std::strchr("-+ #0", *p)) ++p;
    while (*p >= '0' && *p <= '9') ++p;
    if (*p == '.') {
      ++p;
      while (*p >= '0' && *p <= '9') ++p;
    }
    char kind;
    if (*p && std::strchr("fFeEgGaA", *p)) kind = 'f';
    else if (*p && std::strchr("diouxXc", *p)) kind = 'd';
    else if (*p == 's') kind = 's';
    else return false;  // '*', '$', 'n', length modifiers, an unknown or missing conversion
    if (*want != kind) return false;
    ++want;
  }
  return *want == '\0';
}

// fallback is returned unchecked, so it must fit signature itself. A missing key's placeholder has
// no conversions and so gives way to fallback for any non-empty signature.
const char* checked_format(const char* key, const char* signature, const char* fallback) {
  const char* text = get_text(key);
  if (format_fits(text, signature)) return text;
  // Once per text: a language loaded again brings texts of its own.
  static std::set<std::pair<std::string, const char*>> reported;
  if (reported.insert({key, text}).second) log_printf("Language text %s does not fit its values", key);
  return fallback;
}
