// GridGxTypes.h - the small types of the data-aware grid that its columns, selection, editors and the
// control share: option sets, selection kinds, cell kinds, button styles, title and footer enumerations,
// the per-cell parameters record, the plain column list and the event signatures.
#pragma once

#include <memory>
#include <vector>

#include "dbgrid/tools/EditorEventsGx.h"
#include "platform/data/DataSet.h"
#include "platform/ui/ButtonControls.h"
#include "platform/ui/Grids.h"
#include "platform/ui/Label.h"

class TColumnGx;
class TCustomDBGridGx;

// Options, in bit order (stored and written as numbers).
enum TGridGxOption {
    gxEditing,
    gxAlwaysShowEditor,
    gxTitles,
    gxIndicator,
    gxColumnResize,
    gxColLines,
    gxRowLines,
    gxTabs,
    gxRowSelect,
    gxAlwaysShowSelection,
    gxConfirmDelete,
    gxCancelOnExit,
    gxMultiSelect
};
using TGridGxOptions = Cardinal;
constexpr TGridGxOptions kDefaultGridGxOptions = 0x0CFD;

enum TGridGxOptionEx {
    gxxRaisedFixed,
    gxxRaisedFrozen,
    gxxRaisedFooter,
    gxxRaisedData,
    gxxResizeFollowing,
    gxxFocusHighlight,
    gxxClearSelectionOnMove,
    gxxSnapRowHeight,
    gxxAutoSortMarking,
    gxxMultiSortMarking,
    gxxEnterMovesNext,
    gxxLiveColSizing,
    gxxIncSearch,
    gxxTypeStartsSearch,
    gxxCurrentRowHighlight,
    gxxDblClickFitColWidth,
    gxxFindDialog,
    gxxRecordMoving
};
using TGridGxOptionsEx = Cardinal;
constexpr TGridGxOptionsEx kDefaultGridGxOptionsEx =
    Bit(gxxRaisedFixed) | Bit(gxxFocusHighlight) | Bit(gxxClearSelectionOnMove) | Bit(gxxFindDialog);

enum TGridGxAllowedOperation { gxaInsert, gxaUpdate, gxaDelete, gxaAppend };
using TGridGxAllowedOperations = Cardinal;
enum TGridGxEditAction { gxeCut, gxeCopy, gxePaste, gxeDelete, gxeSelectAll };
using TGridGxEditActions = Cardinal;

enum TDBGridGxSelectionKind { gxsNone, gxsRecords, gxsRectangle, gxsColumns, gxsAll };
using TDBGridGxSelectionKinds = Cardinal;  // bit per kind; gxsNone is always allowed

enum TColumnCellKindGx { cckText, cckPickList, cckLookup, cckKeyPickList, cckImage, cckCheckBox };
enum TColumnButtonStyleGx { cbsAuto, cbsEllipsis, cbsNone, cbsUpDown, cbsDropDown };
HX_ENUM_INFO(TColumnButtonStyleGx, cbsAuto, cbsEllipsis, cbsNone, cbsUpDown, cbsDropDown)
enum TTextOrientationGx { tohHorizontal, tohVertical };
HX_ENUM_INFO(TTextOrientationGx, tohHorizontal, tohVertical)
enum TSortMarkerGx { smNoneGx, smDownGx, smUpGx };
HX_ENUM_INFO(TSortMarkerGx, smNoneGx, smDownGx, smUpGx)
enum TFooterValueType { fvtNon, fvtSum, fvtAvg, fvtCount, fvtFieldValue, fvtStaticText };
HX_ENUM_INFO(TFooterValueType, fvtNon, fvtSum, fvtAvg, fvtCount, fvtFieldValue, fvtStaticText)
enum TScrollBarVisibleModeGx { sbAlwaysShowGx, sbNeverShowGx, sbAutoShowGx };
HX_ENUM_INFO(TScrollBarVisibleModeGx, sbAlwaysShowGx, sbNeverShowGx, sbAutoShowGx)

// A non-owning list of columns.
class TColumnsGxList {
public:
    Integer Count() const { return Integer(FItems.size()); }
    TColumnGx* ColumnAt(Integer index) const { return FItems.at(size_t(index)); }
    void SetColumnAt(Integer index, TColumnGx* column) { FItems.at(size_t(index)) = column; }
    void Add(TColumnGx* column) { FItems.push_back(column); }
    void Insert(Integer index, TColumnGx* column) { FItems.insert(FItems.begin() + index, column); }
    void Delete(Integer index) { FItems.erase(FItems.begin() + index); }
    Integer IndexOf(const TColumnGx* column) const;
    bool Contains(const TColumnGx* column) const { return IndexOf(column) >= 0; }
    void Remove(const TColumnGx* column);
    void Clear() { FItems.clear(); }
    void SetCount(Integer count) { FItems.resize(size_t(count), nullptr); }
    std::vector<TColumnGx*>& Items() { return FItems; }
    const std::vector<TColumnGx*>& Items() const { return FItems; }

private:
    std::vector<TColumnGx*> FItems;
};

// What a cell is drawn with; one object serves every cell.
class TColCellParamsGx : public TObject {
    HX_CLASS(TColCellParamsGx, TObject)
public:
    TColCellParamsGx();
    ~TColCellParamsGx() override;
    Integer Row = -1;
    Integer Col = -1;
    TGridDrawState State = 0;
    TFont* Font() const { return FFont.get(); }
    TColor Background = clWindow;
    TAlignment Alignment = taLeftJustify;
    Integer ImageIndex = -1;
    String Text;
    TCheckBoxState CheckState = cbUnchecked;
    bool ReadOnly = false;

private:
    std::unique_ptr<TFont> FFont;
};

using TColCellUpdateDataEventGx =
    TDelegate<void(TObject* Sender, String& Text, Variant& Value, bool& UseText, bool& Handled)>;
using TGetColCellParamsEventGx = TDelegate<void(TObject* Sender, bool EditMode, TColCellParamsGx* Params)>;
using TOnColumnCheckDrawRequiredStateEventGx =
    TDelegate<void(TObject* Sender, const String& Text, bool& DrawState)>;
using TDrawColumnGxCellEvent =
    TDelegate<void(TObject* Sender, const RECT& Rect, Integer DataCol, TColumnGx* Column, TGridDrawState State)>;
using TDrawDataCellGxEvent = TDelegate<void(TObject* Sender, const RECT& Rect, TField* Field, TGridDrawState State)>;
using TGetCellGxParamsEvent =
    TDelegate<void(TObject* Sender, TColumnGx* Column, TFont* AFont, TColor& Background, TGridDrawState State)>;
using TGetFooterParamsEventGx =
    TDelegate<void(TObject* Sender, Integer DataCol, Integer Row, TColumnGx* Column, TFont* AFont, TColor& Background,
                   TAlignment& Alignment, TGridDrawState State, String& Text)>;
using TDrawFooterCellEventGx = TDelegate<void(TObject* Sender, Integer DataCol, Integer Row, TColumnGx* Column,
                                              const RECT& Rect, TGridDrawState State)>;
using TGetBtnParamsEventGx = TDelegate<void(TObject* Sender, TColumnGx* Column, TFont* AFont, TColor& Background,
                                            TSortMarkerGx& SortMarker, bool IsDown)>;
using TColumnGxEvent = TDelegate<void(TColumnGx* Column)>;
using TTitleGxClickEvent = TDelegate<void(TObject* Sender, Integer ACol, TColumnGx* Column)>;
using TCheckTitleGxBtnEvent = TDelegate<void(TObject* Sender, Integer ACol, TColumnGx* Column, bool& Enabled)>;
using TMoveRecordsEventGx = TDelegate<bool(TObject* Sender, const std::vector<TBookmark>& Bookmarks, Integer ToRecNo,
                                           Integer TreeLevel, bool CheckOnly)>;
