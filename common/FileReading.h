// Reading the files the programs are given: only regular files, opened without blocking, and
// never more than a bounded amount, whatever sits behind the name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "common/TextLines.h"

namespace zv {

// How much of a text file is read; far above any real HOMEWRLD.INI, PMASTER.CFG or
// WORMHOLE.TXT. The text ends there.
constexpr std::size_t MaxTextFileBytes = std::size_t{4} << 20;

// Whether path is a regular file that can be opened for reading. A FIFO, a device or a
// directory counts as a file that cannot be opened.
bool CanReadFile(const std::filesystem::path& path);

// Up to maxBytes of the file; nullopt when it cannot be opened or read.
std::optional<std::vector<uint8_t>> ReadFileBytes(const std::filesystem::path& path, std::size_t maxBytes);

// The whole file, when it holds at most maxBytes: its size is looked at before anything is
// read, so a larger file costs no reading, and one that grows while it is read is too large
// as well.
struct WholeFile {
  std::optional<std::vector<uint8_t>> bytes;  // nullopt when it cannot be read or is too large
  bool tooLarge = false;
};
WholeFile ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes);

// Reads a text file line by line, without holding more than one line, until onLine returns
// false, the text ends or MaxTextFileBytes are read. False when the file cannot be opened or
// read.
bool ReadTextLines(const std::filesystem::path& path, const TextLineSplitter::LineHandler& onLine);

}  // namespace zv
