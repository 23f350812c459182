// ColumnsGx.h - the grid's column collection and its data link. TDBGridColumnsGx holds the columns and
// turns their change reports into relayouts; TGridDataLinkGx relays the data set's notifications to the
// grid and keeps the field map (per grid column position, the index of the field it shows, -1 for a name
// the data set lacks). Generated versus customised columns: without stored columns the grid makes one per
// visible field and remakes them when the layout changes; with stored ones it maps exactly those.
#pragma once

#include <vector>

#include "dbgrid/columns/ColumnGx.h"
#include "platform/data/DataSource.h"

class TDBGridColumnsGx : public TCollection {
    HX_CLASS(TDBGridColumnsGx, TCollection)
public:
    TDBGridColumnsGx(TCustomDBGridGx* grid, TClass itemClass, TCollectionItemFactory factory);
    TPersistent* GetOwner() const override;
    TCustomDBGridGx* Grid() const { return FGrid; }

    TColumnGx* ColumnAt(Integer index) const { return static_cast<TColumnGx*>(Items(index)); }
    TColumnGx* Add() { return static_cast<TColumnGx*>(TCollection::Add()); }
    // A column the grid makes for a field: not stored.
    TColumnGx* AddGenerated();
    // Customised: at least one column, and column 0 is stored.
    bool ColumnsKind() const;
    Integer UpdateDepth() const { return UpdateCount(); }
    // Drops every column's cached distinct-value list.
    void DropValueLists();

protected:
    void Update(TCollectionItem* item) override;
    void Notify(TCollectionItem* item, TCollectionNotification action) override;

private:
    TCustomDBGridGx* FGrid;
};

class TGridDataLinkGx : public TDataLink {
    HX_CLASS(TGridDataLinkGx, TDataLink)
public:
    explicit TGridDataLinkGx(TCustomDBGridGx* grid) : FGrid(grid) {}
    ~TGridDataLinkGx() override;

    // True without a data set; else the set's default-fields flag, but false for a sparse map with a hole.
    bool UsesDefaultFields() const;
    // The field at a map position; null outside the map or for an unmapped entry.
    TField* MappedField(Integer index) const;
    Integer MappedCount() const { return Integer(FFieldMap.size()); }
    // Maps the next position: sparse maps find the field or store -1, full maps raise for a missing one;
    // past MaxMappedFields the grid error "Grid requested to display more than N columns" (N the limit).
    bool MapField(const String& name);
    // 268,435,455 positions; tests lower it to reach the limit.
    static inline size_t MaxMappedFields = 268435455;
    void ClearFieldMap();
    bool SparseMap() const { return FSparseMap; }
    void SetSparseMap(bool value) { FSparseMap = value; }
    // The user changed the current cell: its text waits in the grid's editor until the link writes it.
    void MarkModified();
    bool Modified() const { return FModified; }
    // The column of the cell whose text waits to be written; null when none waits.
    TColumnGx* EditedColumn() const;
    // The edited column when its change was made in the editor shown over it, whose text is then the one the
    // grid writes; null for a change the grid's own code makes and writes at once.
    TColumnGx* TypedColumn() const { return FTyped ? EditedColumn() : nullptr; }
    // A modified record reloads; otherwise the data set cancels.
    void ResetEdit();
    Integer MoveBy(Integer distance) override;

protected:
    void ActiveChanged() override;
    void DataSetChanged() override;
    void DataSetScrolled(Integer distance) override;
    void LayoutChanged() override;
    void FocusControl(TField** field) override;
    void EditingChanged() override;
    void RecordChanged(TField* field) override;
    void UpdateData() override;

private:
    TCustomDBGridGx* FGrid;
    std::vector<Integer> FFieldMap;
    bool FSparseMap = false;
    bool FModified = false;
    Integer FEditedColumnID = -1;
    bool FTyped = false;  // the change was made in the editor shown over the edited column
    bool FInUpdateData = false;
};
