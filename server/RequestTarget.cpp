/*
 * Splits a raw target at its first `?` and decodes the two sides by different rules. The cuts at
 * `?`, `&` and `=` come before decoding, so an escaped separator such as `%26` stays part of its
 * name or value. On failure `parsed` may be left partly filled.
 */
#include "server/RequestTarget.h"

namespace server {

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool decode(const std::string& text, std::string& decoded, bool plusIsSpace)
{
    decoded.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '%') {
            // Both digits must be there: a final `%4` fails, while `%41` gives 4 * 16 + 1 = 65, an
            // `A`.
            if (i + 2 >= text.size()) return false;
            int high = hexValue(text[i + 1]);
            int low = hexValue(text[i + 2]);
            if (high < 0 || low < 0) return false;
            decoded += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            // `+` means a space in a query but stands for itself in a path.
            decoded += (plusIsSpace && c == '+') ? ' ' : c;
        }
    }
    return true;
}

} // namespace

bool RequestTarget::parse(const std::string& target, RequestTarget& parsed)
{
    if (target.empty() || target[0] != '/') return false;
    std::size_t question = target.find('?');
    if (!decode(target.substr(0, question), parsed.path, false)) return false;
    parsed.query.clear();
    if (question == std::string::npos) return true;
    std::string query = target.substr(question + 1);
    std::size_t start = 0;
    while (start <= query.size()) {
        std::size_t end = query.find('&', start);
        if (end == std::string::npos) end = query.size();
        std::string pair = query.substr(start, end - start);
        // `a=1&&b` gives a = "1" and b = "": empty pairs are skipped, a name without `=` gets an
        // empty value, and a repeated name keeps its last value.
        if (!pair.empty()) {
            std::size_t equals = pair.find('=');
            std::string name;
            std::string value;
            if (!decode(pair.substr(0, equals), name, true)) return false;
            if (equals != std::string::npos && !decode(pair.substr(equals + 1), value, true)) return false;
            parsed.query[name] = value;
        }
        start = end + 1;
    }
    return true;
}

} // namespace server
