#include "roundnum.h"
#include "data/globals.h"
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

double RoundTo(double value, int digits)
{
    if (!std::isfinite(value) || value == 0.0) return value;
    if (digits < 0) digits = 0;
    if (digits > 15) digits = 15;
    // Shortest decimal form that reads back as the same double.
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    std::string s(buf, res.ptr);
    // s = [-]d[.ddd]e[+-]xx
    bool neg = s[0] == '-';
    if (neg) s.erase(0, 1);
    size_t e = s.find('e');
    int exp10 = std::atoi(s.c_str() + e + 1);
    std::string mant = s.substr(0, e);
    std::string digitsStr;
    for (char c : mant)
        if (c != '.') digitsStr += c;
    // value = 0.digitsStr * 10^(exp10+1); position of the decimal point after digit index p
    int pointPos = exp10 + 1;  // digits before the point
    int keep = pointPos + digits;  // digits kept
    if (keep >= static_cast<int>(digitsStr.size())) return value;  // already within the decimals
    if (keep < 0) return neg ? -0.0 : 0.0;
    std::string kept = digitsStr.substr(0, keep);
    char next = digitsStr[keep];
    bool restNonZero = false;
    for (size_t i = keep + 1; i < digitsStr.size(); ++i)
        if (digitsStr[i] != '0') restNonZero = true;
    bool up;
    if (next > '5') up = true;
    else if (next < '5') up = false;
    else if (restNonZero) up = true;
    else up = !kept.empty() && ((kept.back() - '0') % 2 == 1);  // exact half: to even
    if (up) {
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0 && kept[i] == '9') kept[i--] = '0';
        if (i >= 0) kept[i]++;
        else {
            kept.insert(kept.begin(), '1');
            ++pointPos;
        }
    }
    if (kept.empty()) return neg ? -0.0 : 0.0;
    std::string out = (neg ? "-" : "") + std::string("0.") + kept + "e" + std::to_string(pointPos);
    double r = 0;
    std::from_chars(out.data(), out.data() + out.size(), r);
    return r;
}

double RoundNum(double dblValue) { return RoundTo(dblValue, pintRoundDigits); }
