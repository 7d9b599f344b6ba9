#pragma once
// What every statistics form offers to the windows that open it.  The report opener of
// the main windows finds a report form by name in the form registry, casts the widget
// it gets to RptForm, sets the context and calls Ready before it shows the form; the
// document forms open the customer statement the same way and call Init4Context.  A
// widget that is not a RptForm is refused plainly, never driven by member names.
#include <QString>

// The kind of master record a report form is restricted to.  The values are the ones
// the forms store and print; 1 and 8 are not used.  A report without a chosen record
// has the context name "enmTjZdxx_Null" and no value: the opener sets nothing then.
enum enmTjZdxx : long {
    enmTjZdxx_Zdck = 2,    // one warehouse
    enmTjZdxx_Zdkh = 3,    // one customer
    enmTjZdxx_Zdywy = 4,   // one salesman
    enmTjZdxx_Zdjsfs = 5,  // one settlement way
    enmTjZdxx_Zdyhfs = 6,  // one shipping way
    enmTjZdxx_Zdzffs = 7,  // one payment way
    enmTjZdxx_Zdgys = 9,   // one supplier
};

class RptForm {
public:
    virtual ~RptForm() = default;

    // Prepares the form for showing: its grid layout, its lists, the criteria state.
    // Called on every opening, after menmTjZdxx is set; an open form is reset by it.
    virtual void Ready() = 0;
    // "统计(&T)": builds and runs the query, fills the grid and the totals.
    virtual void btnQry_Click() = 0;

    // The chosen-goods forms keep one goods item in their goods row grdSp: loads the
    // goods of lngSpId into row lngRow; false when the item is already there or not
    // found.  Forms without a goods row keep this default.
    virtual bool InitRowById_grdSp(long lngSpId, long lngRow)
    {
        (void)lngSpId;
        (void)lngRow;
        return false;
    }
    // Empties the goods row; forms without one keep this default.
    virtual void ClearGrdSp() {}
    // The customer statement: presets the customer lngKhId, the whole period and the
    // open-amount filter, and runs the query.  Only that form overrides it.
    virtual void Init4Context(long lngKhId) { (void)lngKhId; }

    // The chosen-master kind of the forms restricted to one master record (an
    // enmTjZdxx value); read by Ready.  Forms without a context never read it.
    long menmTjZdxx = 0;
};

// The context names of the report tree ("enmTjZdxx_Zdkh" ...), compared without regard
// to case.
struct TjZdxxContext {
    const char* name;
    long value;
};
inline constexpr TjZdxxContext kTjZdxxContexts[] = {
    {"enmTjZdxx_Zdck", enmTjZdxx_Zdck},     {"enmTjZdxx_Zdkh", enmTjZdxx_Zdkh},     {"enmTjZdxx_Zdywy", enmTjZdxx_Zdywy},
    {"enmTjZdxx_Zdjsfs", enmTjZdxx_Zdjsfs}, {"enmTjZdxx_Zdyhfs", enmTjZdxx_Zdyhfs}, {"enmTjZdxx_Zdzffs", enmTjZdxx_Zdzffs},
    {"enmTjZdxx_Zdgys", enmTjZdxx_Zdgys}};

// The value of a chosen-master context, or 0 for "enmTjZdxx_Null" and any other name.
inline long TjZdxxValueOfContext(const QString& strContextName)
{
    for (const auto& c : kTjZdxxContexts)
        if (strContextName.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0) return c.value;
    return 0;
}

// The context name of a value; "enmTjZdxx_Null" for 0 and any other value.
inline QString TjZdxxContextName(long enmZdxx)
{
    for (const auto& c : kTjZdxxContexts)
        if (c.value == enmZdxx) return QString::fromLatin1(c.name);
    return QStringLiteral("enmTjZdxx_Null");
}
