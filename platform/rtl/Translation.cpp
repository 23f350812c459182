// Translation.cpp - the domain list, catalogue loading and lookups. Catalogues are read when first
// needed, when a domain is added and when the language or folder changes, always under the write lock;
// lookups take the read lock only.
#include "platform/rtl/Translation.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <vector>

#include "platform/rtl/MessageCatalogue.h"
#include "platform/rtl/ResourceString.h"
#include "platform/rtl/SyncObjs.h"

namespace {

struct TTranslationState {
    TMultiReadExclusiveWriteSynchronizer Lock;
    std::atomic<bool> Loaded{false};
    std::vector<String> Domains{"default"};
    std::map<String, TMessageCatalogue> Catalogues;  // only domains that have a catalogue
    String Language;                                 // chosen; empty: the user's language
    String LocaleFolder;                             // chosen; empty: "locale" beside the program
    std::atomic<TTranslationSettingHook> ProgramFolder{nullptr};
    std::atomic<TTranslationSettingHook> UserLanguage{nullptr};
};

// Never destroyed: a thread may still translate while the program exits.
TTranslationState& State() {
    static TTranslationState* state = new TTranslationState;
    return *state;
}

class TWriteLock {
public:
    explicit TWriteLock(TMultiReadExclusiveWriteSynchronizer& lock) : FLock(lock) { FLock.BeginWrite(); }
    ~TWriteLock() { FLock.EndWrite(); }

private:
    TMultiReadExclusiveWriteSynchronizer& FLock;
};

class TReadLock {
public:
    explicit TReadLock(TMultiReadExclusiveWriteSynchronizer& lock) : FLock(lock) { FLock.BeginRead(); }
    ~TReadLock() { FLock.EndRead(); }

private:
    TMultiReadExclusiveWriteSynchronizer& FLock;
};

String FromHook(const std::atomic<TTranslationSettingHook>& hook) {
    TTranslationSettingHook read = hook.load();
    return read ? read() : String();
}

String EffectiveLanguage(const TTranslationState& state) {
    return state.Language.empty() ? FromHook(state.UserLanguage) : state.Language;
}

String EffectiveLocaleFolder(const TTranslationState& state) {
    if (!state.LocaleFolder.empty()) return state.LocaleFolder;
    const String program = FromHook(state.ProgramFolder);
    return program.empty() ? String("locale") : program + "/locale";
}

// "zh_CN.UTF-8@x" is looked for as "zh_CN", then "zh".
std::vector<String> LanguageCandidates(const String& language) {
    std::vector<String> candidates;
    const String plain = language.substr(0, language.find_first_of(".@"));
    if (plain.empty()) return candidates;
    candidates.push_back(plain);
    const size_t territory = plain.find('_');
    if (territory != String::npos && territory > 0) candidates.push_back(plain.substr(0, territory));
    return candidates;
}

// Called under the write lock.
void LoadCatalogue(TTranslationState& state, const String& domain) {
    state.Catalogues.erase(domain);
    const String folder = EffectiveLocaleFolder(state);
    for (const String& language : LanguageCandidates(EffectiveLanguage(state))) {
        TMessageCatalogue catalogue;
        if (catalogue.LoadFromFile(folder + "/" + language + "/LC_MESSAGES/" + domain + ".mo")) {
            state.Catalogues.emplace(domain, std::move(catalogue));
            return;
        }
    }
}

// Called under the write lock.
void ReloadAll(TTranslationState& state) {
    state.Catalogues.clear();
    for (const String& domain : state.Domains)
        LoadCatalogue(state, domain);
    state.Loaded = true;
}

void EnsureLoaded(TTranslationState& state) {
    if (state.Loaded) return;
    TWriteLock lock(state.Lock);
    if (!state.Loaded) ReloadAll(state);
}

// Called under the read lock.
const String* FindIn(const TTranslationState& state, const String& domain, const String& text) {
    auto catalogue = state.Catalogues.find(domain);
    return catalogue == state.Catalogues.end() ? nullptr : catalogue->second.Find(text);
}

// Called under the read lock.
const String* FindInList(const TTranslationState& state, const String& text) {
    for (const String& domain : state.Domains) {
        if (const String* found = FindIn(state, domain, text)) return found;
    }
    return nullptr;
}

String LoadResStringFromCatalogues(const char* domain, const char* text) {
    TTranslationState& state = State();
    EnsureLoaded(state);
    const String original(text);
    TReadLock lock(state.Lock);
    const String* found = FindIn(state, domain, original);
    if (!found) found = FindInList(state, original);
    return found ? *found : original;
}

void ChangeSetting(String TTranslationState::*setting, const String& value) {
    TTranslationState& state = State();
    TWriteLock lock(state.Lock);
    state.*setting = value;
    ReloadAll(state);
}

}  // namespace

void SetProgramFolderHook(TTranslationSettingHook hook) { State().ProgramFolder = hook; }
void SetUserLanguageHook(TTranslationSettingHook hook) { State().UserLanguage = hook; }

void UseLanguage(const String& language) { ChangeSetting(&TTranslationState::Language, language); }
void SetLocaleFolder(const String& folder) { ChangeSetting(&TTranslationState::LocaleFolder, folder); }

String GetCurrentLanguage() {
    TTranslationState& state = State();
    TReadLock lock(state.Lock);
    return EffectiveLanguage(state);
}

void AddDomainForResourceString(const String& domain) {
    TTranslationState& state = State();
    EnsureLoaded(state);
    TWriteLock lock(state.Lock);
    if (std::find(state.Domains.begin(), state.Domains.end(), domain) != state.Domains.end()) return;
    state.Domains.push_back(domain);
    LoadCatalogue(state, domain);
}

String Translate(const String& text) {
    TTranslationState& state = State();
    EnsureLoaded(state);
    TReadLock lock(state.Lock);
    const String* found = FindInList(state, text);
    return found ? *found : text;
}

String TranslateInDomain(const String& domain, const String& text) {
    TTranslationState& state = State();
    EnsureLoaded(state);
    TReadLock lock(state.Lock);
    const String* found = FindIn(state, domain, text);
    return found ? *found : text;
}

void StartTranslation() { SetLoadResStringHook(&LoadResStringFromCatalogues); }

void FinishTranslation() {
    SetLoadResStringHook(nullptr);
    TTranslationState& state = State();
    TWriteLock lock(state.Lock);
    state.Domains.assign(1, "default");
    state.Catalogues.clear();
    state.Language.clear();
    state.LocaleFolder.clear();
    state.Loaded = false;
}
