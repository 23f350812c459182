// The registries of report object classes and property editors, and what the editors make of texts:
// names of colours, charsets and modal results, and a change that reaches every object edited.
#include <gtest/gtest.h>

#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/TypInfo.h"
#include "report/pgdClass.h"
#include "report/pgdDsgnIntf.h"

namespace {

std::vector<TpgdObjectItem*> ItemsOfGroup(Word group) {
    std::vector<TpgdObjectItem*> items;
    for (Integer i = 0; i < GetObjects()->Count(); ++i)
        if (GetObjects()->Items(i)->Group == group) items.push_back(GetObjects()->Items(i));
    return items;
}

TEST(PgdDesignRegistry, AClassEntersAGroupOnceWithItsKind) {
    const Word group = 901;
    RegisterObject(TpgdMemoView::StaticClass(), nullptr, "Memo", "", group, 3, 0);
    RegisterObject(TpgdMemoView::StaticClass(), nullptr, "Again", "", group, 4, 0);
    RegisterObject(TpgdDataSet::StaticClass(), nullptr, "Data", "", group, 5, 0);
    RegisterObject(nullptr, nullptr, "Plain", "", group, -1, 0);
    RegisterObject(nullptr, nullptr, "Plain", "", group, -1, 0);
    const std::vector<TpgdObjectItem*> items = ItemsOfGroup(group);
    ASSERT_EQ(items.size(), 4u);  // the repeated class is ignored, plain entries are not classes
    EXPECT_EQ(items[0]->Text1, "Memo");
    EXPECT_EQ(items[0]->ButtonImageIndex, 3);
    EXPECT_EQ(items[0]->Kind, 2);
    EXPECT_EQ(items[1]->Kind, 1);
    EXPECT_EQ(items[2]->ClassRef, nullptr);
    EXPECT_EQ(GetClass("TpgdMemoView"), TpgdMemoView::StaticClass());  // templates can create it by name
    RegisterObject(TpgdMemoView::StaticClass(), nullptr, "Memo", "", group + 1, 3, 0);
    EXPECT_EQ(ItemsOfGroup(group + 1).size(), 1u);
}

TEST(PgdDesignRegistry, StartRegistersTheEditorsOfTheCommonTypes) {
    auto editorFor = [](const String& type, const String& name) -> TpgdPropertyEditorClass {
        for (Integer i = 0; i < GetPropertyEditors()->Count(); ++i) {
            TpgdPropertyEditorItem* item = GetPropertyEditors()->Items(i);
            if (item->PropertyType == type && item->PropertyName == name) return item->EditorClass;
        }
        return nullptr;
    };
    EXPECT_EQ(editorFor("TColor", ""), &TpgdColorProperty::Make);
    EXPECT_EQ(editorFor("Integer", "Charset"), &TpgdFontCharsetProperty::Make);
    EXPECT_EQ(editorFor("TCursor", ""), &TpgdCursorProperty::Make);
    EXPECT_EQ(GetExportFilters()->Count(), 0);  // this system has no export filters
}

// Two fonts edited at once, as a selection of two objects is.
class FontEditorTest : public ::testing::Test {
protected:
    template <class Editor>
    std::unique_ptr<Editor> EditorOf(const char* property) {
        auto editor = std::make_unique<Editor>(nullptr);
        const TPropInfo* prop = GetPropInfo(TFont::StaticClass(), property);
        EXPECT_NE(prop, nullptr);
        editor->AddObject(&first, prop);
        editor->AddObject(&second, prop);
        return editor;
    }
    TFont first, second;
};

TEST_F(FontEditorTest, ColourNamesAndNumbers) {
    auto editor = EditorOf<TpgdColorProperty>("Color");
    const std::pair<const char*, TColor> cases[] = {{"clRed", clRed}, {"clBtnFace", clBtnFace}, {"$00123456", TColor(0x123456)}};
    for (auto [text, colour] : cases) {
        editor->SetValue(text);
        EXPECT_EQ(first.Color(), colour) << text;
        EXPECT_EQ(second.Color(), colour) << text;
        EXPECT_EQ(editor->GetValue(), text);
    }
    editor->GetValues();
    EXPECT_GE(editor->Values()->IndexOf("clWindowText"), 0);
}

TEST_F(FontEditorTest, CharsetNamesNumbersAndTheNextValue) {
    auto editor = EditorOf<TpgdFontCharsetProperty>("Charset");
    editor->SetValue("RUSSIAN_CHARSET");
    EXPECT_EQ(first.Charset(), 204);
    EXPECT_EQ(second.Charset(), 204);
    editor->SetValue("100");  // no name: the number itself
    EXPECT_EQ(first.Charset(), 100);
    EXPECT_EQ(editor->GetValue(), "100");
    EXPECT_THROW(editor->SetValue("NO_CHARSET"), Exception);
    EXPECT_EQ(second.Charset(), 100);
    // Edit without a list window steps to the next name of the sorted list and wraps at its end.
    editor->SetValue("VIETNAMESE_CHARSET");
    ASSERT_TRUE(editor->Edit());
    EXPECT_EQ(editor->GetValue(), "ANSI_CHARSET");
    ASSERT_TRUE(editor->Edit());
    EXPECT_EQ(editor->GetValue(), "ARABIC_CHARSET");
}

}  // namespace
