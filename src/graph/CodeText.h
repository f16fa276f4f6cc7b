#pragma once
// Parameter codes of the graph model are compared upper-cased and untrimmed.
#include <string>

namespace GraphCode {
// The code in upper case (ASCII letters only; nothing else is touched).
inline std::string upper(std::string code) {
    for (char& c : code) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return code;
}
}  // namespace GraphCode
