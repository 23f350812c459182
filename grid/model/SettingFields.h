// SettingFields.h - the settings objects keep their plain published values in one X-macro list per class,
// X(Type, Name, Init): the list declares the fields, registers them as published properties and copies
// them in Assign, so the three cannot drift apart.
#pragma once

#define HX_SETTING_FIELD(Type, Name, Init) Type Name = Init;
#define HX_SETTING_DESCRIBE(Type, Name, Init) b.Property(#Name, &Self::Name, &Self::Name).Default(Init);
#define HX_SETTING_COPY(Type, Name, Init) Name = from->Name;
