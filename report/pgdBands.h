// pgdBands.h - the band classes: horizontal (or vertical) strips of a report page that hold views and are
// printed as a whole by the building engine (a title once, a page header on every page, a data band once
// per record ...). Their published properties and defaults, the fields through which the engine links
// bands into a tree, the band-kind table and the few operations the classes add.
#pragma once

#include "report/pgdComponent.h"

class TpgdChild;
class TpgdDataSet;
class TpgdUserDataSet;

class TpgdBand : public TpgdReportComponent {
    HX_CLASS(TpgdBand, TpgdReportComponent)
public:
    explicit TpgdBand(TComponent* owner);
    ~TpgdBand() override;
    static void Describe(TClassInfoBuilder& builder);

    // The index in the band-kind table of the last entry this band is or inherits from; 0 when none.
    Integer BandTypeIndex() const;
    String GetKindCaption() const override;
    void Draw(TCanvas*, Extended, Extended, Extended, Extended) override {}
    // On a dot-matrix page the values snap to the character grid first.
    void SetLeft(Extended value) override;
    void SetTop(Extended value) override;
    void SetHeight(Extended value) override;

    bool AllowSplit() const { return FAllowSplit; }
    void SetAllowSplit(bool value) { FAllowSplit = value; }
    TpgdChild* Child() const { return FChild; }
    // "Circular child reference is not allowed" when the new chain leads back to this band.
    void SetChild(TpgdChild* value);
    bool KeepChild() const { return FKeepChild; }
    void SetKeepChild(bool value) { FKeepChild = value; }
    const String& OnAfterCalcHeight() const { return FOnAfterCalcHeight; }
    void SetOnAfterCalcHeight(const String& value) { FOnAfterCalcHeight = value; }
    const String& OnAfterPrint() const { return FOnAfterPrint; }
    void SetOnAfterPrint(const String& value) { FOnAfterPrint = value; }
    const String& OnBeforePrint() const { return FOnBeforePrint; }
    void SetOnBeforePrint(const String& value) { FOnBeforePrint = value; }
    const String& OutlineText() const { return FOutlineText; }
    void SetOutlineText(const String& value) { FOutlineText = value; }
    bool StartNewPage() const { return FStartNewPage; }
    void SetStartNewPage(bool value) { FStartNewPage = value; }
    bool Stretched() const { return FStretched; }
    void SetStretched(bool value) { FStretched = value; }
    bool PrintChildIfInvisible() const { return FPrintChildIfInvisible; }
    void SetPrintChildIfInvisible(bool value) { FPrintChildIfInvisible = value; }
    bool Vertical() const { return FVertical; }
    void SetVertical(bool value) { FVertical = value; }

    // Engine links and state (set and read by the building engine only).
    TList* SubBands() const { return FSubBands; }
    TpgdBand* Header = nullptr;
    TpgdBand* Footer = nullptr;
    TpgdBand* Group = nullptr;
    Integer Line = 0;
    Integer LineThrough = 0;  // the counter behind "Line#"
    Integer BaseObjectCount = -1;
    // True while the band is output again as a repeated header ("Overflow" in scripts).
    bool Overflow = false;
    bool HasVerticalBands = false;
    Extended StretchedHeight = 0;

protected:
    void Notification(TComponent* component, TOperation operation) override;
    bool DiffAlwaysTop() const override { return true; }

private:
    Extended SnapToGrid(Extended value, Extended cell) const;

    bool FAllowSplit = false;
    TpgdChild* FChild = nullptr;
    bool FKeepChild = false;
    String FOnAfterCalcHeight, FOnAfterPrint, FOnBeforePrint;
    String FOutlineText;
    bool FStartNewPage = false;
    bool FStretched = false;
    bool FPrintChildIfInvisible = false;
    bool FVertical = false;
    TList* FSubBands;
};

class TpgdDataBand : public TpgdBand {
    HX_CLASS(TpgdDataBand, TpgdBand)
public:
    explicit TpgdDataBand(TComponent* owner);
    ~TpgdDataBand() override;
    static void Describe(TClassInfoBuilder& builder);
    String GetKindCaption() const override;

    // n beyond Columns starts again at 1; column 1 resets the column bottom; Left moves to the column.
    void SetColumnNumber(Integer n);
    Integer CurrentColumn() const { return FCurrentColumn; }
    Extended ColumnBottom = 0;  // the lowest output position the band's columns reached

    Extended ColumnGap() const { return FColumnGap; }
    void SetColumnGap(Extended value) { FColumnGap = value; }
    Extended ColumnWidth() const { return FColumnWidth; }
    void SetColumnWidth(Extended value) { FColumnWidth = value; }
    Integer Columns() const { return FColumns; }
    void SetColumns(Integer value) { FColumns = value; }
    TpgdDataSet* DataSet() const { return FDataSet; }
    void SetDataSet(TpgdDataSet* value);
    String DataSetName() const;
    void SetDataSetName(const String& value);
    bool FooterAfterEach() const { return FFooterAfterEach; }
    void SetFooterAfterEach(bool value) { FFooterAfterEach = value; }
    bool KeepFooter() const { return FKeepFooter; }
    void SetKeepFooter(bool value) { FKeepFooter = value; }
    bool KeepHeader() const { return FKeepHeader; }
    void SetKeepHeader(bool value) { FKeepHeader = value; }
    bool KeepTogether() const { return FKeepTogether; }
    void SetKeepTogether(bool value) { FKeepTogether = value; }
    bool PrintIfDetailEmpty() const { return FPrintIfDetailEmpty; }
    void SetPrintIfDetailEmpty(bool value) { FPrintIfDetailEmpty = value; }
    Integer RowCount() const { return FRowCount; }
    // Also the record count of the band's own counting dataset.
    void SetRowCount(Integer value);
    const String& OnMasterDetail() const { return FOnMasterDetail; }
    void SetOnMasterDetail(const String& value) { FOnMasterDetail = value; }
    // The dataset that counts RowCount records when the band has no dataset of its own.
    TpgdUserDataSet* RowCountDataSet() const { return FRowCountDataSet; }

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    Extended FColumnGap = 0, FColumnWidth = 0;
    Integer FColumns = 0;
    Integer FCurrentColumn = 1;
    TpgdDataSet* FDataSet = nullptr;
    String FDataSetName;
    bool FFooterAfterEach = false, FKeepFooter = false, FKeepHeader = false, FKeepTogether = false;
    bool FPrintIfDetailEmpty = false;
    Integer FRowCount = 0;
    String FOnMasterDetail;
    TpgdUserDataSet* FRowCountDataSet;
};

#define HX_PGD_DATA_LEVEL(Self)                                            \
    class Self : public TpgdDataBand {                                     \
        HX_CLASS(Self, TpgdDataBand)                                       \
    public:                                                                \
        explicit Self(TComponent* owner) : TpgdDataBand(owner) {}          \
        static void Describe(TClassInfoBuilder&) {}                        \
    };
HX_PGD_DATA_LEVEL(TpgdMasterData)
HX_PGD_DATA_LEVEL(TpgdDetailData)
HX_PGD_DATA_LEVEL(TpgdSubdetailData)
HX_PGD_DATA_LEVEL(TpgdDataBand4)
HX_PGD_DATA_LEVEL(TpgdDataBand5)
HX_PGD_DATA_LEVEL(TpgdDataBand6)
#undef HX_PGD_DATA_LEVEL

// Band classes that add published properties of the band base only.
#define HX_PGD_BAND(Self)                                                  \
    class Self : public TpgdBand {                                         \
        HX_CLASS(Self, TpgdBand)                                           \
    public:                                                                \
        explicit Self(TComponent* owner) : TpgdBand(owner) {}              \
        static void Describe(TClassInfoBuilder& builder);                  \
    };
HX_PGD_BAND(TpgdFooter)
HX_PGD_BAND(TpgdColumnHeader)
HX_PGD_BAND(TpgdColumnFooter)
HX_PGD_BAND(TpgdReportTitle)
HX_PGD_BAND(TpgdReportSummary)
HX_PGD_BAND(TpgdChild)
HX_PGD_BAND(TpgdNullBand)
#undef HX_PGD_BAND

class TpgdHeader : public TpgdBand {
    HX_CLASS(TpgdHeader, TpgdBand)
public:
    explicit TpgdHeader(TComponent* owner) : TpgdBand(owner) {}
    static void Describe(TClassInfoBuilder& builder);
    bool ReprintOnNewPage() const { return FReprintOnNewPage; }
    void SetReprintOnNewPage(bool value) { FReprintOnNewPage = value; }

private:
    bool FReprintOnNewPage = false;
};

class TpgdPageHeader : public TpgdBand {
    HX_CLASS(TpgdPageHeader, TpgdBand)
public:
    explicit TpgdPageHeader(TComponent* owner) : TpgdBand(owner) {}
    static void Describe(TClassInfoBuilder& builder);
    bool PrintOnFirstPage() const { return FPrintOnFirstPage; }
    void SetPrintOnFirstPage(bool value) { FPrintOnFirstPage = value; }

private:
    bool FPrintOnFirstPage = true;
};

class TpgdPageFooter : public TpgdBand {
    HX_CLASS(TpgdPageFooter, TpgdBand)
public:
    explicit TpgdPageFooter(TComponent* owner) : TpgdBand(owner) {}
    static void Describe(TClassInfoBuilder& builder);
    bool PrintOnFirstPage() const { return FPrintOnFirstPage; }
    void SetPrintOnFirstPage(bool value) { FPrintOnFirstPage = value; }
    bool PrintOnLastPage() const { return FPrintOnLastPage; }
    void SetPrintOnLastPage(bool value) { FPrintOnLastPage = value; }

private:
    bool FPrintOnFirstPage = true;
    bool FPrintOnLastPage = true;
};

class TpgdGroupHeader : public TpgdBand {
    HX_CLASS(TpgdGroupHeader, TpgdBand)
public:
    explicit TpgdGroupHeader(TComponent* owner) : TpgdBand(owner) {}
    static void Describe(TClassInfoBuilder& builder);
    // With DrillDown, the band's Line# travels in the Tag attribute of its prepared copy.
    String DiffAttributes(TpgdComponent* defaultObject) override;

    const String& Condition() const { return FCondition; }
    void SetCondition(const String& value) { FCondition = value; }
    bool DrillDown() const { return FDrillDown; }
    void SetDrillDown(bool value) { FDrillDown = value; }
    bool ExpandDrillDown() const { return FExpandDrillDown; }
    void SetExpandDrillDown(bool value) { FExpandDrillDown = value; }
    bool ShowFooterIfDrillDown() const { return FShowFooterIfDrillDown; }
    void SetShowFooterIfDrillDown(bool value) { FShowFooterIfDrillDown = value; }
    bool KeepTogether() const { return FKeepTogether; }
    void SetKeepTogether(bool value) { FKeepTogether = value; }
    bool ReprintOnNewPage() const { return FReprintOnNewPage; }
    void SetReprintOnNewPage(bool value) { FReprintOnNewPage = value; }
    bool ResetPageNumbers() const { return FResetPageNumbers; }
    void SetResetPageNumbers(bool value) { FResetPageNumbers = value; }
    Variant LastValue;  // the group condition's last value (engine)

private:
    String FCondition;
    bool FDrillDown = false, FExpandDrillDown = false, FShowFooterIfDrillDown = false;
    bool FKeepTogether = false, FReprintOnNewPage = false, FResetPageNumbers = false;
};

class TpgdGroupFooter : public TpgdBand {
    HX_CLASS(TpgdGroupFooter, TpgdBand)
public:
    explicit TpgdGroupFooter(TComponent* owner) : TpgdBand(owner) {}
    static void Describe(TClassInfoBuilder& builder);
    bool HideIfSingleDataRecord() const { return FHideIfSingleDataRecord; }
    void SetHideIfSingleDataRecord(bool value) { FHideIfSingleDataRecord = value; }

private:
    bool FHideIfSingleDataRecord = false;
};

class TpgdOverlay : public TpgdBand {
    HX_CLASS(TpgdOverlay, TpgdBand)
public:
    explicit TpgdOverlay(TComponent* owner) : TpgdBand(owner) {}
    static void Describe(TClassInfoBuilder& builder);
    bool PrintOnTop() const { return FPrintOnTop; }
    void SetPrintOnTop(bool value) { FPrintOnTop = value; }

private:
    bool FPrintOnTop = false;
};

// The 18 band classes of the band-kind table, index 0 to 17.
const std::vector<TClass>& BandKinds();
