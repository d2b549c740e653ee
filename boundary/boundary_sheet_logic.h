#pragma once
// What the boundary-condition sheet does, without its window: the pages of each side and
// model kind, the order OK visits and stores them in, and Apply on the page on top. The
// sheet window (boundary/ui/ps_inlet_bc.h) hands itself in as IBoundarySheetPages.
#include <vector>

enum class BoundaryPage { FlowSediment, WqChemical, Outlet, Coast, Thermal };

class IBoundarySheetPages {
public:
    virtual ~IBoundarySheetPages() = default;
    virtual int ActiveIndex() const = 0;
    // Makes the page active; the page left is validated, a page shown the first time is
    // initialised. False when the left page refused a value.
    virtual bool Activate(int index) = 0;
    // The page's controls into its members; false after the message.
    virtual bool Exchange(int index) = 0;
    // The page's store step into the string.
    virtual int Store(int index) = 0;
    virtual void SetModified(int index, bool modified) = 0;
};

class CBoundarySheetLogic {
public:
    static constexpr int kHybridKind = 7;

    CBoundarySheetLogic(int side, int modelKind);

    // The pages in sheet (and tab) order; none for a side other than 0, 1 or 2.
    static std::vector<BoundaryPage> PageSet(int side, int modelKind);
    const std::vector<BoundaryPage>& Pages() const { return m_pages; }
    int IndexOf(BoundaryPage page) const;
    // Whether OK runs the page's store step (the water-quality page is only exchanged on
    // the outlet side).
    bool StoredOnOk(BoundaryPage page) const;

    // OK: the page on top is exchanged, then each page of the side is activated, exchanged
    // and stored in turn. True when the sheet may end with OK. A refused page stays on top
    // with its message shown once and nothing of it stored; the pages stored before it stay
    // stored.
    bool Ok(IBoundarySheetPages& pages) const;
    // Apply: exchange and store the page on top, clearing its modified flag.
    void Apply(IBoundarySheetPages& pages) const;

private:
    int m_side;
    std::vector<BoundaryPage> m_pages;
};
