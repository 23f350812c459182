// ResourceString.h - translatable texts. Every message the libraries show is a resource string: its
// text as written (English for the class library, Chinese for the application) and its text domain.
// LoadResString looks it up through a replaceable hook that the translation runtime installs at
// start-up; without a hook, or without a catalogue, every text stays as written.
#pragma once

#include "platform/rtl/System.h"

struct TResourceString {
    const char* Domain;  // "default" for the class library; a library may use its own (e.g. "serialport")
    const char* Text;    // the text as written, which is also the catalogue's message id
};

// Declares a resource string of the "default" domain: HX_RESOURCESTRING(SInvalidInteger, "...").
#define HX_RESOURCESTRING(Name, Text) inline constexpr TResourceString Name{"default", Text};

// The lookup hook: answers the translation of text in domain, or text itself.
using TLoadResStringHook = String (*)(const char* domain, const char* text);

String LoadResString(const TResourceString& resource);
// Installs (or, with null, removes) the hook; set during start-up, before other threads run.
void SetLoadResStringHook(TLoadResStringHook hook);
