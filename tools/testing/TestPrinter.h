// TestPrinter.h - the tests' printer (tools/testing/printer.sh) as a test sees it: the jobs it has printed
// and the pages of each, read from its page log, which HX_PRINTER_PAGE_LOG names.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

// The pages of every job printed so far, in order.
std::vector<int> PrintedJobs();
// Waits until more than jobsBefore jobs have been printed, running pump meanwhile (a window's messages), and
// answers the pages of the next one; -1 when none came within two minutes (a guard against a hang only).
int AwaitPrintedJob(size_t jobsBefore, const std::function<void()>& pump = {});
