#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/SysUtils.h"
#include "script/sq_iilparser.h"

namespace {

const std::set<String> kBuiltIn{"char",     "keyword", "ident",          "number", "string",       "pgstring", "eol",
                                "sequence", "switch",  "optionalswitch", "loop",   "optionalloop", "optional"};

void CollectReferences(const TsqXMLItem* item, std::set<String>& references) {
    for (Integer i = 0; i < item->Count(); ++i) {
        String name = AnsiLowerCase(item->Items(i)->Name);
        if (!kBuiltIn.count(name)) references.insert(name);
        CollectReferences(item->Items(i), references);
    }
}

TEST(GrammarTest, PascalScriptGrammarIsCompleteAndEmbeddedFromItsFile) {
    String grammar = GetLanguageGrammar("PascalScript");
    EXPECT_EQ(grammar.rfind("<?xml version=\"1.0\"?>", 0), 0u);
    EXPECT_EQ(grammar.find('\n'), String::npos);

    TsqXMLDocument fromFile, embedded;
    fromFile.LoadFromFile(HX_PASCAL_GRAMMAR_FILE);
    embedded.LoadFromString(grammar);
    EXPECT_EQ(fromFile.SaveToString(), embedded.SaveToString());

    TsqXMLItem* root = embedded.Root();
    EXPECT_EQ(root->Name, "language");
    EXPECT_EQ(root->Prop("text"), "PascalScript");
    ASSERT_GE(root->Count(), 4);
    EXPECT_EQ(root->Items(0)->Name, "parser");
    EXPECT_EQ(root->Items(1)->Name, "types");
    std::set<String> rules, references;
    for (Integer i = 2; i < root->Count(); ++i) {
        rules.insert(AnsiLowerCase(root->Items(i)->Name));
        CollectReferences(root->Items(i), references);
    }
    EXPECT_TRUE(rules.count("empty"));
    EXPECT_TRUE(rules.count("program"));
    for (const String& reference : references)
        EXPECT_TRUE(rules.count(reference)) << reference;

    TsqXMLItem* parser = root->Items(0);
    EXPECT_EQ(parser->FindItem("keywords")->Count(), 40);
    TsqXMLItem* errors = parser->FindItem("errors");
    ASSERT_EQ(errors->Count(), 20);
    EXPECT_EQ(errors->FindItem("err20")->Prop("text"), "'>' expected");
}

TEST(GrammarTest, RegistryReplacesByNameWithoutCase) {
    String original = GetLanguageGrammar("PascalScript");
    AddLanguage("pascalscript", "<?xml version=\"1.0\"?><language/>");
    EXPECT_EQ(GetLanguageGrammar("PASCALSCRIPT"), "<?xml version=\"1.0\"?><language/>");
    EXPECT_EQ(GetLanguageNames().front(), "PascalScript");  // replaced in place, name kept
    AddLanguage("PascalScript", original);
    try {
        GetLanguageGrammar("Cobol");
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Language 'Cobol' not found");
    }
}

}  // namespace
