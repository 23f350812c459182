#include "script/sq_itools.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "script/sq_iinterpreter.h"

namespace {

class ItemsTest : public ::testing::Test {
protected:
    ItemsTest() {
        for (auto [name, code] : std::initializer_list<std::pair<const char*, Byte>>{{"Integer", sqInteger},
                                                                                     {"String", sqString},
                                                                                     {"Word", sqInteger},
                                                                                     {"TDateTime", sqFloat},
                                                                                     {"Boolean", sqBoolean},
                                                                                     {"Variant", sqVariant}})
            script.DeclareType(name, code);
        script.DeclareConstant("True", "Boolean", true);
    }
    TsqScript script;
};

TEST_F(ItemsTest, DeclarationTexts) {
    struct Param {
        String name;
        Byte code;
        bool byReference, hasDefault;
        String defaultValue;
    };
    struct Case {
        String text, name, typeName;
        Byte code;
        bool macro;
        std::vector<Param> params;
    } cases[] = {
        {"procedure Clear", "Clear", "", sqClass, false, {}},
        {"function Get(Name: String): Variant",
         "Get",
         "Variant",
         sqVariant,
         false,
         {{"Name", sqString, false, false, ""}}},
        {"function Copy(s: String; from, count: Integer): String",
         "Copy",
         "String",
         sqString,
         false,
         {{"s", sqString, false, false, ""},
          {"from", sqInteger, false, false, ""},
          {"count", sqInteger, false, false, ""}}},
        {"macrofunction SUM(Expr: Variant; Band: Variant = 0; Flags: Integer = 0): Variant",
         "SUM",
         "Variant",
         sqVariant,
         true,
         {{"Expr", sqVariant, false, false, ""},
          {"Band", sqVariant, false, true, "0"},
          {"Flags", sqInteger, false, true, "0"}}},
        {"function IndexOf(const S: string): Integer",
         "IndexOf",
         "Integer",
         sqInteger,
         false,
         {{"S", sqString, false, false, ""}}},
        {"procedure Inc(var i: Integer; incr: Integer = 1)",
         "Inc",
         "",
         sqClass,
         false,
         {{"i", sqInteger, true, false, ""}, {"incr", sqInteger, false, true, "1"}}},
        {"procedure DecodeDate(Date: TDateTime; var Year, Month, Day: Word)",
         "DecodeDate",
         "",
         sqClass,
         false,
         {{"Date", sqFloat, false, false, ""},
          {"Year", sqInteger, true, false, ""},
          {"Month", sqInteger, true, false, ""},
          {"Day", sqInteger, true, false, ""}}},
        {"procedure Show(s: String = 'a''b'; n: Integer = -2; b: Boolean = True)",
         "Show",
         "",
         sqClass,
         false,
         {{"s", sqString, false, true, "a'b"},
          {"n", sqInteger, false, true, "-2"},
          {"b", sqBoolean, false, true, "True"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::unique_ptr<TsqCustomVariable> item(ParseDeclaration(c.text, &script));
        EXPECT_EQ(item->Name, c.name);
        EXPECT_EQ(item->TypeName, c.typeName);
        EXPECT_EQ(item->TypeCode, c.code);
        EXPECT_EQ(item->MacroCall, c.macro);
        ASSERT_EQ(item->GetCount(), Integer(c.params.size()));
        for (size_t i = 0; i < c.params.size(); ++i) {
            TsqParamItem* param = item->GetParam(Integer(i));
            EXPECT_EQ(param->Name, c.params[i].name);
            EXPECT_EQ(param->TypeCode, c.params[i].code);
            EXPECT_EQ(param->ByReference, c.params[i].byReference);
            EXPECT_EQ(param->HasDefault, c.params[i].hasDefault);
            if (c.params[i].hasDefault) {
                EXPECT_EQ(param->DefaultValue.AsString(), c.params[i].defaultValue);
            }
        }
    }
}

TEST(Literals, ToVariant) {
    EXPECT_TRUE(VarIsNull(LiteralToVariant("")));
    EXPECT_EQ(LiteralToVariant("'it''s'").AsString(), "it''s");  // quotes are not undoubled here
    EXPECT_EQ(VarType(LiteralToVariant("2147483647")), varInteger);
    EXPECT_EQ(VarType(LiteralToVariant("2147483648")), varInt64);
    EXPECT_EQ(LiteralToVariant("$FF").AsInteger(), 255);
    EXPECT_EQ(LiteralToVariant("1.5").AsDouble(), 1.5);
    EXPECT_EQ(LiteralToVariant("1.5e3").AsDouble(), 1500);
    TFormatSettings comma = DefaultFormatSettings();
    comma.DecimalSeparator = ',';
    TFormatSettingsScope scope(comma);
    EXPECT_EQ(LiteralToVariant("1.5").AsDouble(), 1.5);  // literals write "." whatever the locale
    EXPECT_THROW(LiteralToVariant("x"), EConvertError);
    TsqPoint point = SourcePosToPoint("3:14");
    EXPECT_EQ(point.X, 14);
    EXPECT_EQ(point.Y, 3);
    EXPECT_EQ(SourcePosToPoint("").X, 0);
}

TEST(Literals, VariantArraysBecomeFormatArguments) {
    Variant values = VarArrayCreate({0, 3}, varVariant);
    VarArrayPut(values, Integer(7), {0});
    VarArrayPut(values, String(300, 'x'), {1});
    VarArrayPut(values, 2.5, {2});
    VarArrayPut(values, true, {3});
    String text = Format("%d %s %.1f", VariantArrayToArgs(values));
    EXPECT_EQ(text, "7 " + String(300, 'x') + " 2.5");  // a long text is not cut
    EXPECT_EQ(VariantArrayToArgs(values)[3].Kind, TVarRec::vtBoolean);
    for (Variant odd : {Variant(Null), Variant(), VarArrayOf({Integer(1)})}) {
        SCOPED_TRACE(VarTypeAsText(VarType(odd)));
        VarArrayPut(values, odd, {3});
        EXPECT_THROW(VariantArrayToArgs(values), EConvertError);  // never printed as 0
    }
}

TEST_F(ItemsTest, TypeCompatibility) {
    const char* const accepted[] = {"0278", "17", "027", "347", "347", "7", "67", "0123456789", "07"};
    for (Byte target = 0; target <= 8; ++target) {
        for (Byte source = 0; source <= 9; ++source) {
            SCOPED_TRACE(std::to_string(target) + " <- " + std::to_string(source));
            if (target == sqClass || target == sqEnum) continue;  // depend on names, below
            bool expected = String(accepted[target]).find(char('0' + source)) != String::npos;
            EXPECT_EQ(AreTypesCompatible({target, ""}, {source, ""}, &script), expected);
        }
    }
    EXPECT_TRUE(AreTypesCompatible({sqEnum, "TAlign"}, {sqEnum, "talign"}, &script));
    EXPECT_FALSE(AreTypesCompatible({sqEnum, "TAlign"}, {sqEnum, "TShape"}, &script));
    EXPECT_FALSE(AreTypesCompatible({9, ""}, {sqVariant, ""}, &script));
    script.DeclareClass(TObject::StaticClass(), "");
    script.DeclareClass(TComponent::StaticClass(), "TObject");
    EXPECT_TRUE(AreTypesCompatible({sqClass, "TObject"}, {sqClass, "TComponent"}, &script));
    EXPECT_FALSE(AreTypesCompatible({sqClass, "TComponent"}, {sqClass, "TObject"}, &script));
    TsqVariable integer("i", "Integer", sqInteger), real("r", "Extended", sqFloat);
    EXPECT_FALSE(CanAssign(&integer, &real, &script));  // a float never goes silently into an integer
    EXPECT_TRUE(CanAssign(&real, &integer, &script));
}

TEST_F(ItemsTest, NameTable) {
    auto* older = new TsqVariable("x", "Integer", sqInteger);
    auto* newer = new TsqVariable("X", "Integer", sqInteger);
    script.AddNamedItem("x", older);
    script.AddNamedItem("X", newer);
    EXPECT_EQ(script.FindOwn("x"), newer);
    script.AddNamedItem("y", new TsqRTTIModule(&script));  // not a variable: hides nothing but finds nothing
    EXPECT_EQ(script.FindOwn("y"), nullptr);

    TsqScript local;
    local.OuterScript = &script;
    local.DeclareVariable("x", "Integer", Integer(5));  // the outer x is found, so nothing is declared
    EXPECT_EQ(local.FindOwn("x"), nullptr);
    EXPECT_EQ(local.Find("X"), newer);
    local.AssignVariable("fresh", "v");
    EXPECT_EQ(local.FindOwn("fresh")->GetValue().AsString(), "v");

    script.CurrentRegistrant = 1;
    script.DeclareVariable("kept", "Integer", Integer(1));
    script.CurrentRegistrant = 0;
    script.Clear();
    EXPECT_NE(script.FindOwn("kept"), nullptr);
    EXPECT_EQ(script.FindOwn("Integer"), nullptr);  // the host's own registrant-0 items go
}

// A binding module that declares one constant.
class TSampleModule : public TsqRTTIModule {
    HX_CLASS(TSampleModule, TsqRTTIModule)
public:
    explicit TSampleModule(TsqScript* script) : TsqRTTIModule(script) {
        ++created;
        script->DeclareConstant("Answer", "Integer", Integer(42));
    }
    static TsqRTTIModule* Make(TsqScript* script) { return new TSampleModule(script); }
    static inline int created = 0;
};
HX_CLASS_IMPL(TSampleModule)

TEST_F(ItemsTest, BindingModulesSurviveClear) {
    RegisterBindingModule(&TSampleModule::Make);
    script.CreateModuleInstances();
    script.CreateModuleInstances();
    UnregisterBindingModule(&TSampleModule::Make);
    EXPECT_EQ(TSampleModule::created, 1);
    script.Clear();
    ASSERT_NE(script.FindOwn("Answer"), nullptr);
    EXPECT_EQ(script.FindOwn("Answer")->GetValue().AsInteger(), 42);
    script.DestroyModuleInstances();
    EXPECT_EQ(script.FindOwn("Answer"), nullptr);
}

TEST_F(ItemsTest, EnumerationsAndSets) {
    script.DeclareEnumeration("TAlign", "alNone, alTop, alBottom");
    script.DeclareEnumerationSet("TStyles", "fsBold,fsItalic,fsUnderline");
    EXPECT_EQ(script.Find("alBottom")->GetValue().AsInteger(), 2);
    EXPECT_EQ(script.Find("fsUnderline")->GetValue().AsInteger(), 4);
    EXPECT_EQ(script.Find("alTop")->TypeCode, sqEnum);
    EXPECT_TRUE(script.Find("alTop")->ReadOnly);
}

}  // namespace
