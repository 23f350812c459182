// pgdRes.cpp - the texts store.
#include "report/pgdRes.h"

#include <filesystem>
#include <system_error>

#include <zlib.h>

#include "platform/rtl/FilePath.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/NumberParse.h"
#include "platform/rtl/SysUtils.h"
#include "script/sq_iinterpreter.h"

HX_CLASS_IMPL(TpgdResources)

namespace {

TpgdResources* gResources = nullptr;

}  // namespace

TpgdResources::TpgdResources()
    : FKeys(new TStringList), FTexts(new TStringList), FLanguageNames(new TStringList) {
    FKeys->SetSorted(true);
    FLanguageNames->SetSorted(true);
    FindLanguageFiles();
}

TpgdResources::~TpgdResources() {
    delete FKeys;
    delete FTexts;
    delete FLanguageNames;
}

String TpgdResources::IntToStr(Integer number) { return ::IntToStr(number); }

void TpgdResources::Add(const String& key, const String& text) {
    Integer index;
    if (FKeys->Find(key, index)) {
        FTexts->Put(Integer(reinterpret_cast<NativeInt>(FKeys->GetObject(index))), text);
        return;
    }
    Integer textIndex = FTexts->Add(text);
    FKeys->AddObject(key, reinterpret_cast<TObject*>(NativeInt(textIndex)));
}

void TpgdResources::AddStrings(const String& text) {
    TStringList lines;
    lines.SetText(text);
    for (Integer i = 0; i < lines.Count(); ++i) {
        const String line = lines.Get(i);
        size_t equals = line.find('=');
        if (equals == String::npos || equals == 0 || equals + 1 == line.size()) continue;
        Add(line.substr(0, equals), line.substr(equals + 1));
    }
}

String TpgdResources::GetResourceString(const String& key) const {
    Integer index;
    String text =
        FKeys->Find(key, index) ? FTexts->Get(Integer(reinterpret_cast<NativeInt>(FKeys->GetObject(index)))) : key;
    if (!text.empty() && text[0] == '!') text.erase(0, 1);
    return text;
}

void TpgdResources::LocalizeScriptMessages() const {
    const std::pair<const char*, String*> messages[] = {
        {"SLangNotFound", &SLangNotFound},
        {"SInvalidLanguage", &SInvalidLanguage},
        {"SIdRedeclared", &SIdRedeclared},
        {"SUnknownType", &SUnknownType},
        {"SIncompatibleTypes", &SIncompatibleTypes},
        {"SIdUndeclared", &SIdUndeclared},
        {"SClassRequired", &SClassRequired},
        {"SIndexRequired", &SIndexRequired},
        {"SStringError", &SStringError},
        {"SClassError", &SClassError},
        {"SArrayRequired", &SArrayRequired},
        {"SVarRequired", &SVarRequired},
        {"SNotEnoughParams", &SNotEnoughParams},
        {"STooManyParams", &STooManyParams},
        {"SLeftCantAssigned", &SLeftCantAssigned},
        {"SForError", &SForError},
        {"SEventError", &SEventError},
    };
    for (const auto& [key, text] : messages) *text = GetResourceString(key);
}

void TpgdResources::FindLanguageFiles() {
    std::error_code error;
    const String folder = ExtractFilePath(ProgramFileName());
    for (const auto& entry : std::filesystem::directory_iterator(PathOf(folder.empty() ? "." : folder), error)) {
        String name = FileNameOf(entry.path().filename());
        String lower = LowerCase(name);
        if (lower.size() < 4 || lower.compare(lower.size() - 4, 4, ".pgc") != 0) continue;
        lower.erase(Pos(".pgc", lower) - 1, 4);
        if (!lower.empty()) lower[0] = UpperCase(lower.substr(0, 1))[0];
        FLanguageNames->Add(lower);
    }
}

String InflateGzipMember(const String& data) {
    const auto bad = [] { return EReadError("Invalid compressed data"); };
    if (data.size() < 10 || Byte(data[0]) != 0x1F || Byte(data[1]) != 0x8B || data[2] != 8) throw bad();
    const Byte flags = Byte(data[3]);
    size_t p = 10;
    if (flags & 4) {  // extra field: a 16-bit length and its bytes
        if (p + 2 > data.size()) throw bad();
        p += 2 + (Byte(data[p]) | Byte(data[p + 1]) << 8);
    }
    for (Byte textFlag : {Byte(8), Byte(16)}) {  // stored name, comment: zero-terminated
        if (!(flags & textFlag)) continue;
        p = data.find('\0', p);
        if (p == String::npos) throw bad();
        ++p;
    }
    if (flags & 2) p += 2;  // header CRC
    if (p > data.size()) throw bad();

    z_stream z{};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) throw bad();
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data() + p));
    z.avail_in = uInt(data.size() - p);
    String out;
    char buffer[16384];
    int result;
    do {
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = sizeof buffer;
        result = inflate(&z, Z_NO_FLUSH);
        out.append(buffer, sizeof buffer - z.avail_out);
    } while (result == Z_OK && z.avail_in + (sizeof buffer - z.avail_out) > 0 && out.size() <= 64u << 20);
    inflateEnd(&z);
    if (result != Z_STREAM_END) throw bad();
    return out;
}

TpgdResources* GetResources() {
    if (!gResources) gResources = new TpgdResources;
    return gResources;
}

void FreeResources() { FreeAndNil(gResources); }
