// Any byte string parses as text and as comma text without a fault, and what a list writes it reads
// back as the same lines.
#include <cstdlib>

#include "platform/rtl/StringList.h"

namespace {

void CheckRoundTrip(TStringList& list, String (TStrings::*write)() const, void (TStrings::*read)(const String&)) {
    TStringList again;
    (again.*read)((list.*write)());
    if (!again.Equals(&list)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const String bytes(reinterpret_cast<const char*>(data), size);
    TStringList list;
    list.SetCommaText(bytes);
    CheckRoundTrip(list, &TStrings::CommaText, &TStrings::SetCommaText);
    list.SetText(bytes);
    CheckRoundTrip(list, &TStrings::Text, &TStrings::SetText);
    list.SetSorted(true);
    Integer index = 0;
    for (Integer i = 0; i < list.Count(); ++i)
        if (!list.Find(list.Strings(i), index)) std::abort();
    return 0;
}
