// PreviewWindowDriver.h - the report engine's preview window as the operator drives it, for the tests of
// the program's windows: the preview's header cannot meet the program's (both name MixColors), so this
// reaches it from a file of its own.
#pragma once

#include "platform/rtl/System.h"

class TForm;
class TCustomComboBox;

// The window is a preview window.
bool IsPreviewWindow(const TForm* window);
// Lets the preview build its pages (the deadline of a minute guards against a hang only); answers their
// count.
Integer AwaitPreviewPages(TForm* preview);
// The preview has built its pages and runs nothing.
bool PreviewIdle(TForm* preview);
// A left click on the preview's Print button, as the mouse makes it; PostPreviewPrintClick only queues it.
void ClickPreviewPrint(TForm* preview);
void PostPreviewPrintClick(TForm* preview);
// The items of the preview's zoom box that its edit cuts, as the edit shows them (its font and margins), each
// followed by a blank.
String CutZoomTexts(TForm* preview);
// The preview's zoom box.
TCustomComboBox* PreviewZoomBox(TForm* preview);
