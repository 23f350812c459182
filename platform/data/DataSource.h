// DataSource.h - TDataSource, which passes a data set's events to its links and to its own handlers,
// and TDataLink, the base of everything that shows or edits a data set: state hooks, the record
// window of BufferCount records around the current one, and the active record within it.
#pragma once

#include <vector>

#include "platform/data/DataSet.h"

class TDataLink;

using TDataChangeEvent = TDelegate<void(TObject* Sender, TField* Field)>;

class TDataSource : public TComponent {
    HX_CLASS(TDataSource, TComponent)
public:
    explicit TDataSource(TComponent* owner);
    ~TDataSource() override;
    static void Describe(TClassInfoBuilder& builder);

    TDataSet* DataSet() const { return FDataSet; }
    // Raises EDatabaseError "Circular datalinks are not allowed" when dataSet is linked to this source. The
    // links write what they hold into a record being edited first; a refusal raises and changes nothing.
    void SetDataSet(TDataSet* dataSet);
    bool Enabled() const { return FEnabled; }
    // Disabling lets the links write first, as SetDataSet does.
    void SetEnabled(bool enabled);
    // When true (the default) a link's Edit puts the data set into edit.
    bool AutoEdit() const { return FAutoEdit; }
    void SetAutoEdit(bool autoEdit) { FAutoEdit = autoEdit; }
    // The data set's state; dsInactive without a set or while disabled.
    TDataSetState State() const { return FState; }
    void Edit();
    // Whether this source is among the master sources the data set follows, directly or through its masters.
    bool IsLinkedTo(const TDataSet* dataSet) const;
    const std::vector<TDataLink*>& DataLinks() const { return FDataLinks; }

    // From the data set: links first, in the order they joined, then this source's handlers.
    void DataEvent(TDataEvent event, NativeInt info);

    TDataChangeEvent OnDataChange;
    TNotifyEvent OnStateChange;
    TNotifyEvent OnUpdateData;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    friend class TDataLink;
    void UpdateState();
    void NotifyLinks(TDataEvent event, NativeInt info);
    void WriteLinksBeforeLeaving();

    TDataSet* FDataSet = nullptr;
    bool FEnabled = true;
    bool FAutoEdit = true;
    TDataSetState FState = dsInactive;
    std::vector<TDataLink*> FDataLinks;
};

class TBasicAction;

class TDataLink : public TPersistent {
    HX_CLASS(TDataLink, TPersistent)
public:
    TDataLink() = default;
    ~TDataLink() override;

    TDataSource* DataSource() const { return FDataSource; }
    // Ignored while DataSourceFixed.
    void SetDataSource(TDataSource* dataSource);
    bool DataSourceFixed() const { return FDataSourceFixed; }
    void SetDataSourceFixed(bool fixed) { FDataSourceFixed = fixed; }
    TDataSet* DataSet() const { return FDataSource ? FDataSource->DataSet() : nullptr; }
    bool Active() const { return FActive; }
    bool Editing() const { return FEditing; }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool readOnly);

    // The window: BufferCount records around the current one; ActiveRecord indexes it (setting it makes
    // the fields read that record until it is set back).
    Integer BufferCount() const { return FBufferCount; }
    void SetBufferCount(Integer count);
    Integer RecordCount() const;
    Integer ActiveRecord() const;
    void SetActiveRecord(Integer index);

    // Asks the source to edit (AutoEdit); answers Editing.
    bool Edit();
    // Runs UpdateData, during which the link hears no record changes.
    void UpdateRecord();
    virtual Integer MoveBy(Integer distance);
    virtual bool ExecuteAction(TBasicAction* action) { return false; }
    virtual bool UpdateAction(TBasicAction* action) { return false; }

    // From the source.
    void DataEvent(TDataEvent event, NativeInt info);

protected:
    virtual void ActiveChanged() {}
    virtual void CheckBrowseMode() {}
    virtual void DataSetChanged() { RecordChanged(nullptr); }
    virtual void DataSetScrolled(Integer distance) { DataSetChanged(); }
    virtual void FocusControl(TField** field) {}
    virtual void EditingChanged() {}
    virtual void LayoutChanged() { DataSetChanged(); }
    virtual void RecordChanged(TField* field) {}
    virtual void UpdateData() {}

private:
    friend class TDataSource;
    void UpdateState();
    // Moves the window so it holds the current record; answers how far it moved.
    Integer UpdateRange();

    TDataSource* FDataSource = nullptr;
    bool FDataSourceFixed = false;
    bool FActive = false;
    bool FEditing = false;
    bool FReadOnly = false;
    bool FUpdating = false;
    Integer FBufferCount = 1;
    Integer FFirst = 0;  // visible index of the window's first record
};
