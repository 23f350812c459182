// Win32.h - the one place that includes the system headers. It fixes the target version, keeps the headers
// lean, drops the min/max macros, and removes the A/W switching macros whose names the class library uses
// for its own members (TCanvas::TextOut, TRegistry::DeleteKey's neighbours, RegisterClass, ...), so code
// calls the W functions by their explicit names. Every text that crosses into a W function is converted from
// code page 936 explicitly (platform/ui/WinText.h), never through the ANSI code page.
//
// System headers included after this one may expand the removed macros; include them here instead.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// The headers below need <windows.h> first.
#include <commctrl.h>
#include <commdlg.h>
#include <imm.h>
#include <ole2.h>
#include <oleauto.h>
#include <olectl.h>
#include <richedit.h>
#include <shellapi.h>
#include <uxtheme.h>

// The common-control macros send through SNDMSG; keep them working without the switching macro.
#undef SNDMSG
#define SNDMSG ::SendMessageW

// rpcndr.h's "small" and winbase.h's "Yield" would hide ordinary identifiers and TThread::Yield.
#undef small
#undef Yield

#undef AppendMenu
#undef CallWindowProc
#undef CharLower
#undef CharNext
#undef CharUpper
#undef ChooseColor
#undef ChooseFont
#undef CompareString
#undef CopyFile
#undef CopyMetaFile
#undef CreateDC
#undef CreateDirectory
#undef CreateEvent
#undef CreateFile
#undef CreateFont
#undef CreateFontIndirect
#undef CreateMutex
#undef CreateSemaphore
#undef CreateWindow
#undef CreateWindowEx
#undef DefWindowProc
#undef DeleteFile
#undef DispatchMessage
#undef DrawText
#undef DrawTextEx
#undef EnumFontFamilies
#undef EnumFonts
#undef ExtTextOut
#undef FindResource
#undef FindText
#undef FindWindow
#undef FormatMessage
#undef GetClassInfo
#undef GetClassLongPtr
#undef GetClassName
#undef GetClipboardFormatName
#undef GetCommandLine
#undef GetCurrentDirectory
#undef GetCurrentTime
#undef GetEnvironmentVariable
#undef GetFileAttributes
#undef GetLocaleInfo
#undef GetMenuItemInfo
#undef GetMenuString
#undef GetMessage
#undef GetModuleFileName
#undef GetModuleHandle
#undef GetMonitorInfo
#undef GetObject
#undef GetProp
#undef GetTempFileName
#undef GetTempPath
#undef GetTextExtentPoint32
#undef GetTextFace
#undef GetTextMetrics
#undef GetUserName
#undef GetVersionEx
#undef GetWindowLong
#undef GetWindowLongPtr
#undef GetWindowText
#undef GetWindowTextLength
#undef InsertMenu
#undef InsertMenuItem
#undef IsDialogMessage
#undef LCMapString
#undef LoadAccelerators
#undef LoadBitmap
#undef LoadCursor
#undef LoadIcon
#undef LoadImage
#undef LoadLibrary
#undef LoadMenu
#undef LoadString
#undef MessageBox
#undef ModifyMenu
#undef MoveFile
#undef OpenMutex
#undef PeekMessage
#undef PostMessage
#undef RegisterClass
#undef RegisterClipboardFormat
#undef RegisterWindowMessage
#undef RemoveDirectory
#undef RemoveProp
#undef ReplaceText
#undef SendMessage
#undef SetClassLongPtr
#undef SetCurrentDirectory
#undef SetEnvironmentVariable
#undef SetMenuItemInfo
#undef SetProp
#undef SetWindowLong
#undef SetWindowLongPtr
#undef SetWindowText
#undef ShellExecute
#undef StartDoc
#undef SystemParametersInfo
#undef TextOut
#undef TranslateAccelerator
#undef UnregisterClass
#undef UpdateResource
