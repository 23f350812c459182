// CompoundFile.h - a compound document (the sector-based container of .xls files) holding one stream under
// its root storage. The stream's content is the caller's; it is stored in regular sectors, so it must be at
// least as long as the container's small-stream cutoff.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr size_t kCompoundMiniCutoff = 4096;

// The whole file; std::invalid_argument for a stream shorter than kCompoundMiniCutoff or a name of more
// than 31 characters.
std::vector<uint8_t> CompoundFileOf(const std::u16string& streamName, const std::vector<uint8_t>& stream);
