#pragma once
// The scans every figure cell or box refuses, each with the words of its box ("%1" the
// figure's caption, "%2" what was scanned): an EAN-13 a goods of the fixtures has,
// thirteen digits no goods has (too long for any figure), an EAN-8 a goods has.

namespace testsupport {

struct RefusedScan {
    const char* typed;
    const char* words;
};

inline constexpr RefusedScan kRefusedScans[] = {
    {"6940000000028", "“%1”中输入的“%2”是条形码，不是%1，未予接受。"},
    {"6999999999999", "“%1”中输入的“%2”位数太多，不像是%1（可能是扫描的条形码），未予接受。"},
    {"69400035", "“%1”中输入的“%2”是条形码，不是%1，未予接受。"},
};

} // namespace testsupport
