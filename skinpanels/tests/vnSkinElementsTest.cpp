// The control and object elements: defaults of missing keys, every class's keys read and written back,
// and the values derived while reading.
#include <gtest/gtest.h>

#include <memory>

#include "skinpanels/data/vnSkinObjects.h"
#include "skinpanels/tests/SkinFixtures.h"

namespace {

template <class Element, class Create>
std::unique_ptr<Element> Load(Create create, const char* typeWord, const char* name, TMemIniFile* ini) {
    std::unique_ptr<Element> element(create(typeWord, name));
    if (element) element->LoadFromIni(ini);
    return element;
}

// Writes what element read, reads that into a fresh element and writes again: both texts agree only when
// every key is written in the form its reader takes.
template <class Element, class Create>
void ExpectWrittenKeysReadBack(Create create, const char* typeWord, TMemIniFile* source) {
    SCOPED_TRACE(typeWord);
    auto first = Load<Element>(create, typeWord, "E", source);
    ASSERT_TRUE(first);
    auto once = IniOf("");
    first->SaveToIni(once.get());
    auto second = Load<Element>(create, typeWord, "E", once.get());
    auto twice = IniOf("[E]\nstale=1\n");
    second->SaveToIni(twice.get());
    EXPECT_EQ(IniText(twice.get()), IniText(once.get())) << "the section is erased and written whole";
    EXPECT_NE(IniText(once.get()).find("=3,4,5,6"), String::npos) << "the rectangles were read";
}

// Values for the keys most classes share, so the round trip sees more than defaults.
const char* const kSection =
    "[E]\npictureindex=2\nskinrect=3,4,5,6\nclientrect=3,4,5,6\nlefttoppoint=1,2\nstretcheffect=1\n"
    "stretchtype=sthorz\nfontname=SimSun\nfontheight=12\nfontstyle=fsbold,fsitalic\nfontcolor=255\n"
    "alignment=taleftjustify\nmorphing=1\nmorphkind=mkpush\ncommand=cmrollup\nhint=RollUp\n"
    "captionrect=3,4,5,6\ntextrect=3,4,5,6\nrestorehint=Back\n";

TEST(vnSkinElements, EveryControlElementWritesWhatItReads) {
    auto ini = IniOf(kSection);
    for (const char* word :
         {"panel",     "expanel",  "stdlabel", "label",        "button",   "menubutton",  "checkradio",
          "gauge",     "splitter", "trackbar", "grid",         "tab",      "mainmenubar", "controlbar",
          "edit",      "memo",     "listbox",  "checklistbox", "combobox", "scrollbar",   "spinedit",
          "scrollbox", "treeview", "listview", "richedit",     "bevel",    "slider"})
        ExpectWrittenKeysReadBack<TvnDataSkinControl>(&CreateControlElement, word, ini.get());
}

TEST(vnSkinElements, EveryObjectElementWritesWhatItReads) {
    auto ini = IniOf(kSection);
    for (const char* word : {"button", "stdbutton", "mainmenubarbutton", "animate", "menuitem", "mainmenubaritem",
                             "caption", "userobject"})
        ExpectWrittenKeysReadBack<TvnDataSkinObject>(&CreateObjectElement, word, ini.get());
}

TEST(vnSkinElements, TypeWordsPickTheClassExactly) {
    struct Case {
        const char* word;
        const char* className;
    } cases[] = {
        {"panel", "TvnDataSkinPanelControl"},
        {"stdlabel", "TvnDataSkinStdLabelControl"},
        {"checklistbox", "TvnDataSkinCheckListBox"},
        {"memo", "TvnDataSkinMemoControl"},
        {"richedit", "TvnDataSkinRichEdit"},
        {"Panel", ""},
        {"panel ", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        std::unique_ptr<TvnDataSkinControl> element(CreateControlElement(c.word, "x"));
        EXPECT_EQ(element ? element->ClassName() : String(), c.className);
    }
    std::unique_ptr<TvnDataSkinObject> object(CreateObjectElement("mainmenubarbutton", "x"));
    EXPECT_TRUE(object->Is<TvnDataSkinStdButton>());
    EXPECT_FALSE(CreateObjectElement("panel", "x"));
}

TEST(vnSkinElements, AMissingSectionGivesTheDefaults) {
    auto ini = IniOf("[other]\npictureindex=3\n");
    auto panel = Load<TvnDataSkinPanelControl>(
        [](const char*, const char* n) { return new TvnDataSkinPanelControl(n); }, "", "panel", ini.get());
    EXPECT_EQ(panel->PictureIndex, -1);
    EXPECT_EQ(panel->MaskPictureIndex, -1);
    EXPECT_EQ(panel->BgPictureIndex, -1);
    EXPECT_EQ(panel->SkinRect, TvnRect{});
    EXPECT_EQ(panel->FontName, "Arial");
    EXPECT_EQ(panel->FontHeight, 14);
    EXPECT_EQ(panel->Alignment, taCenter);
    EXPECT_EQ(panel->StretchType, stFull);

    // One key, two defaults: the standard label's active colour is blue, everybody else's black.
    auto label = Load<TvnDataSkinControl>(&CreateControlElement, "stdlabel", "x", ini.get());
    auto button = Load<TvnDataSkinControl>(&CreateControlElement, "button", "x", ini.get());
    EXPECT_EQ(static_cast<TvnDataSkinStdLabelControl*>(label.get())->ActiveFontColor, 0xFF0000);
    EXPECT_EQ(static_cast<TvnDataSkinButtonControl*>(button.get())->ActiveFontColor, 0);
    EXPECT_EQ(static_cast<TvnDataSkinButtonControl*>(button.get())->AnimateInterval, 25);
}

TEST(vnSkinElements, DerivedClassesReadTheirBasesKeysFirst) {
    auto ini = IniOf(
        "[c]\nitemrect=1,1,2,2\ncaptionfontname=SimHei\nitemcheckrect=3,3,4,4\nuncheckimagerect=5,5,6,6\n"
        "[m]\nfontname=KaiTi\nbuttonrect=1,2,3,4\nactivebgcolor=99\n");
    auto check = Load<TvnDataSkinControl>(&CreateControlElement, "checklistbox", "c", ini.get());
    auto* list = static_cast<TvnDataSkinCheckListBox*>(check.get());
    EXPECT_EQ(list->ItemRect, (TvnRect{1, 1, 2, 2}));
    EXPECT_EQ(list->CaptionFontName, "SimHei");
    EXPECT_EQ(list->ItemCheckRect, (TvnRect{3, 3, 4, 4}));
    EXPECT_EQ(list->UnCheckImageRect, (TvnRect{5, 5, 6, 6}));
    auto memo = Load<TvnDataSkinControl>(&CreateControlElement, "memo", "m", ini.get());
    auto* m = static_cast<TvnDataSkinMemoControl*>(memo.get());
    EXPECT_EQ(m->FontName, "KaiTi");
    EXPECT_EQ(m->ButtonRect, (TvnRect{1, 2, 3, 4}));
    EXPECT_EQ(m->ActiveBgColor, 99);
}

TEST(vnSkinElements, UpDownIgnoresItsFrameKeys) {
    auto ini = IniOf("[u]\nlefttoppoint=4,5\nrightbottompoint=9,9\nclientrect=1,2,3,4\nupbuttonrect=1,1,8,8\n");
    auto element = Load<TvnDataSkinControl>(&CreateControlElement, "updown", "u", ini.get());
    auto* updown = static_cast<TvnDataSkinUpDownControl*>(element.get());
    EXPECT_EQ(updown->LeftTopPoint, TvnPoint{});
    EXPECT_EQ(updown->RightBottomPoint, TvnPoint{});
    EXPECT_EQ(updown->ClientRect, TvnRect{});
    EXPECT_EQ(updown->UpButtonRect, (TvnRect{1, 1, 8, 8}));
    updown->LeftTopPoint = TvnPoint{3, 3};
    auto out = IniOf("");
    updown->SaveToIni(out.get());
    EXPECT_EQ(out->ReadString("u", "lefttoppoint", "?"), "0,0");
}

TEST(vnSkinObjects, CaptionButtonsGetARestoreHintOnlyForTheirOwnCommand) {
    struct Case {
        const char* keys;
        const char* restoreHint;
    } cases[] = {
        {"hint=Maximize\ncommand=cmmaximize\n", "Restore"},
        {"hint=Maximize\ncommand=cmclose\n", ""},
        {"hint=Minimize\ncommand=cmminimize\n", "Restore"},
        {"hint=Roll Up\ncommand=cmrollup\n", "Restore"},
        {"hint=maximize\ncommand=cmmaximize\n", ""},
        {"hint=Maximize\ncommand=cmmaximize\nrestorehint=Back\n", "Back"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        auto ini = IniOf(String("[b]\n") + c.keys);
        for (const char* word : {"stdbutton", "animate"}) {
            auto object = Load<TvnDataSkinObject>(&CreateObjectElement, word, "b", ini.get());
            const String restore = object->Is<TvnDataSkinAnimate>()
                                       ? static_cast<TvnDataSkinAnimate*>(object.get())->RestoreHint
                                       : static_cast<TvnDataSkinStdButton*>(object.get())->RestoreHint;
            EXPECT_EQ(restore, c.restoreHint) << word;
        }
    }
}

TEST(vnSkinObjects, CommandWordsOutsideTheTableMeanMinimizeToTray) {
    auto ini = IniOf("[a]\ncommand=cmminimizetotray\n[b]\ncommand=cmshrink\n[c]\nhint=x\n");
    const struct {
        const char* section;
        TvnStdCommand command;
    } cases[] = {{"a", cmMinimizeToTray}, {"b", cmMinimizeToTray}, {"c", cmDefault}};
    for (const auto& c : cases) {
        auto object = Load<TvnDataSkinObject>(&CreateObjectElement, "stdbutton", c.section, ini.get());
        auto* button = static_cast<TvnDataSkinStdButton*>(object.get());
        EXPECT_EQ(button->Command, c.command) << c.section;
        auto out = IniOf("");
        button->SaveToIni(out.get());
        EXPECT_EQ(out->ReadString(c.section, "command", ""), c.command == cmDefault ? "cmdefault" : "cmminimizetotray");
    }
}

TEST(vnSkinObjects, MenuItemsShowTheirNormalImagesWhenActiveWithoutOwnOnes) {
    auto ini = IniOf("[m]\ncheckimagerect=1,2,11,12\nradioimagerect=1,1,5,5\nactiveradioimagerect=6,6,9,9\n");
    auto object = Load<TvnDataSkinObject>(&CreateObjectElement, "menuitem", "m", ini.get());
    auto* item = static_cast<TvnDataSkinMenuItem*>(object.get());
    EXPECT_EQ(item->ActiveCheckImageRect, (TvnRect{1, 2, 11, 12}));
    EXPECT_EQ(item->ActiveRadioImageRect, (TvnRect{6, 6, 9, 9}));
    EXPECT_EQ(item->ActiveArrowImageRect, TvnRect{});
}

TEST(vnSkinObjects, UserObjectsReadTheirSkinRectangleOnly) {
    auto ini = IniOf("[u]\nhint=Hello\nactivepictureindex=4\nskinrect=1,2,3,4\n");
    auto object = Load<TvnDataSkinObject>(&CreateObjectElement, "userobject", "u", ini.get());
    EXPECT_EQ(object->SkinRect, (TvnRect{1, 2, 3, 4}));
    EXPECT_EQ(object->Hint, "");
    EXPECT_EQ(object->ActivePictureIndex, -1);
    EXPECT_EQ(object->GlowLayerAlphaBlendValue, 255);
    auto out = IniOf("");
    object->SaveToIni(out.get());
    EXPECT_EQ(IniText(out.get()), "[u]\nskinrect=1,2,3,4\n");
}

TEST(vnSkinObjects, WindowDescriptionsReadTheirFixedSections) {
    auto ini = IniOf("[HINTWINDOW]\nwindowpictureindex=2\nfontcolor=7\n");
    TvnDataSkinPopupWindow popup;
    TvnDataSkinHintWindow hint;
    EXPECT_EQ(hint.FontHeight, 12) << "a new hint description";
    popup.LoadFromIni(ini.get());
    hint.LoadFromIni(ini.get());
    EXPECT_EQ(popup.WindowPictureIndex, -1);
    EXPECT_EQ(hint.WindowPictureIndex, 2);
    EXPECT_EQ(hint.FontColor, 7);
    EXPECT_EQ(hint.FontHeight, 14) << "a read hint description";
}

}  // namespace
