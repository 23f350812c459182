// Small fixtures of the skinned-panel tests: inis from text, BMP files built byte by byte, packed skins.
#pragma once

#include <memory>

#include "platform/rtl/IniFiles.h"
#include "skinpanels/data/vnPackedSkin.h"

// An in-memory ini holding text ("[S]\nkey=value\n...").
std::unique_ptr<TMemIniFile> IniOf(const String& text);
// Every line of an ini, as "[S]", "key=value" lines joined by "\n".
String IniText(TMemIniFile* ini);
// A 24-bit bottom-up BMP file of one colour (0x00RRGGBB).
TvnBmpBytes SolidBmp(Integer width, Integer height, Cardinal rgb);
// A packed skin's content as bytes, before compression.
String PackedSkinBytes(const TvnPackedSkin& skin);
// The same, compressed as a stored skin holds it.
String CompressedSkin(const TvnPackedSkin& skin);
