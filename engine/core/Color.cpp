/*
 * Parses a colour from text: the lower-cased input is looked up in a table of names, then read as
 * hexadecimal digits after a '#'. Letter case therefore does not matter in either form, and result
 * is written only on success.
 */
#include "engine/core/Color.h"

#include <cctype>
#include <string>

namespace Engine {

bool Color::TryParse(std::string_view text, Color& result) {
    struct Named {
        const char* name;
        Color color;
    };
    static const Named named[] = {
        {"red", {1, 0, 0, 1}},           {"green", {0, 0.5f, 0, 1}},     {"blue", {0, 0, 1, 1}},
        {"white", {1, 1, 1, 1}},         {"black", {0, 0, 0, 1}},        {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.65f, 0, 1}},    {"purple", {0.5f, 0, 0.5f, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"cyan", {0, 1, 1, 1}},         {"magenta", {1, 0, 1, 1}},
    };
    std::string lower(text);
    // The cast matters because tolower is undefined for negative char values other than EOF.
    for (auto& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const auto& entry : named)
        if (lower == entry.name) {
            result = entry.color;
            return true;
        }
    // Counts the '#': 7 characters for RGB, 9 with alpha. Eight digits just fill a 32-bit value.
    if (lower.size() != 7 && lower.size() != 9)
        return false;
    if (lower[0] != '#')
        return false;
    unsigned value = 0;
    for (std::size_t i = 1; i < lower.size(); ++i) {
        const char c = lower[i];
        unsigned digit;
        if (c >= '0' && c <= '9')
            digit = static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<unsigned>(c - 'a' + 10);
        else
            return false;
        // Each digit shifts the earlier ones up four bits, so "#FF8000" becomes 0xff8000: red 1,
        // green 128/255, blue 0.
        value = value * 16 + digit;
    }
    // With eight digits red moves up to the top byte and alpha takes the lowest; with six, FromHex
    // supplies alpha 1.
    if (lower.size() == 7)
        result = FromHex(value);
    else
        result = Color(static_cast<float>((value >> 24) & 0xff) / 255.0f,
                       static_cast<float>((value >> 16) & 0xff) / 255.0f,
                       static_cast<float>((value >> 8) & 0xff) / 255.0f,
                       static_cast<float>(value & 0xff) / 255.0f);
    return true;
}

} // namespace Engine
