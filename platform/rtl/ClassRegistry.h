// ClassRegistry.h - the classes that can be found and created by name (streaming, scripts, report
// templates). Names compare without case; the registry is safe to use from any thread.
#pragma once

#include <initializer_list>

#include "platform/rtl/System.h"

// Registers a class; registering it again does nothing, another class of the same name raises EFilerError.
void RegisterClass(TClass cls);
void RegisterClasses(std::initializer_list<TClass> classes);
void UnRegisterClass(TClass cls);
// The registered class of that name: FindClass raises EClassNotFound, GetClass answers null.
TClass FindClass(const String& name);
TClass GetClass(const String& name);
// Creates an instance through the class's factory; EInvalidOperation for a class without one.
TObject* CreateInstance(TClass cls, TComponent* owner);
