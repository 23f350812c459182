#include "platform/rtl/Lists.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/rtl/Exceptions.h"

namespace {

void* Slot(intptr_t value) { return reinterpret_cast<void*>(value); }

class TLoggedList : public TList {
    HX_CLASS(TLoggedList, TList)
public:
    ~TLoggedList() override { Clear(); }
    std::vector<std::pair<intptr_t, TListNotification>> Log;

protected:
    void Notify(void* item, TListNotification action) override {
        Log.emplace_back(reinterpret_cast<intptr_t>(item), action);
    }
};
HX_CLASS_IMPL(TLoggedList)

TEST(List, NotifiesAddedExtractedAndDeleted) {
    TLoggedList list;
    list.Add(Slot(1));
    list.Add(nullptr);  // nil slots are kept but not announced
    list.Insert(0, Slot(2));
    list.SetItems(1, Slot(3));
    EXPECT_EQ(list.Extract(Slot(2)), Slot(2));
    EXPECT_EQ(list.Extract(Slot(9)), nullptr);
    list.Delete(0);
    list.Clear();
    using L = std::vector<std::pair<intptr_t, TListNotification>>;
    EXPECT_EQ(list.Log,
              (L{{1, lnAdded}, {2, lnAdded}, {1, lnDeleted}, {3, lnAdded}, {2, lnExtracted}, {3, lnDeleted}}));
    EXPECT_EQ(list.Count(), 0);
}

TEST(List, IndexErrorsNameTheIndex) {
    TList list;
    list.Add(Slot(1));
    list.Add(Slot(2));
    struct Row {
        const char* What;
        std::function<void()> Call;
        const char* Message;
    };
    const Row rows[] = {
        {"get", [&] { list.Items(2); }, "List index out of bounds (2)"},
        {"negative", [&] { list.Items(-1); }, "List index out of bounds (-1)"},
        {"insert past end", [&] { list.Insert(3, nullptr); }, "List index out of bounds (3)"},
        {"delete", [&] { list.Delete(5); }, "List index out of bounds (5)"},
        {"move", [&] { list.Move(0, 2); }, "List index out of bounds (2)"},
        {"exchange", [&] { list.Exchange(1, 7); }, "List index out of bounds (7)"},
        {"last of empty", [] { TList().Last(); }, "List index out of bounds (-1)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.What);
        try {
            row.Call();
            ADD_FAILURE() << "no exception";
        } catch (const EListError& e) {
            EXPECT_EQ(e.Message(), row.Message);
        }
    }
    EXPECT_EQ(list.Count(), 2);
}

TEST(List, ReordersSortsAndPacks) {
    TList list;
    for (intptr_t v : {5, 0, 3, 0, 1})
        list.Add(Slot(v));
    list.Pack();
    list.Move(0, 2);      // 3 1 5
    list.Exchange(0, 1);  // 1 3 5
    EXPECT_EQ(list.Remove(Slot(3)), 1);
    EXPECT_EQ(list.Remove(Slot(3)), -1);
    list.Add(Slot(2));
    list.Sort([](void* a, void* b) -> Integer {
        return static_cast<Integer>(reinterpret_cast<intptr_t>(a) - reinterpret_cast<intptr_t>(b));
    });
    std::vector<intptr_t> values;
    for (Integer i = 0; i < list.Count(); ++i)
        values.push_back(reinterpret_cast<intptr_t>(list.Items(i)));
    EXPECT_EQ(values, (std::vector<intptr_t>{1, 2, 5}));
    EXPECT_EQ(list.First(), Slot(1));
    EXPECT_EQ(list.Last(), Slot(5));
}

struct TCounted : TObject {
    explicit TCounted(int& alive) : Alive(alive) { ++Alive; }
    ~TCounted() override { --Alive; }
    int& Alive;
};

TEST(ObjectList, OwningListFreesWhatItDeletes) {
    int alive = 0;
    TObject* kept = nullptr;
    {
        TObjectList owning;
        for (int i = 0; i < 4; ++i)
            owning.Add(new TCounted(alive));
        kept = owning.Extract(owning.Items(0));
        owning.Delete(0);
        owning.SetItems(0, new TCounted(alive));
        EXPECT_EQ(alive, 3);  // one extracted, two left in the list
    }
    EXPECT_EQ(alive, 1);
    {
        TObjectList borrowing(false);
        borrowing.Add(kept);
        borrowing.Clear();
    }
    EXPECT_EQ(alive, 1);
    delete kept;
}

}  // namespace
