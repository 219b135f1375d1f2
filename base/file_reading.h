// Reading whole files: only a regular file is read; a folder, a device or a pipe in its place is
// told apart, never read as empty, and said in words.
#pragma once

#include <cstddef>
#include <string>

// Why a file could not be read.
enum class ReadFault {
  None,
  Missing,   // nothing of that name
  Folder,    // a folder stands in its place
  Device,    // a character or block device
  Pipe,      // a named pipe
  NotAFile,  // a socket or another kind of entry
  Failed,    // it could not be opened or read (rights, an input error)
  TooLong,   // longer than the reader takes
};

// Reads the whole regular file at path, the name as written, links followed. Opening never
// blocks on a pipe. A file longer than max_bytes is refused as TooLong. The open and the read
// are steps of the failure seam (base/file_steps.h).
ReadFault read_regular_file(const std::string& path, std::string* bytes,
                            size_t max_bytes = static_cast<size_t>(-1));
// Opens the regular file at path for reading into *fd, which the caller closes; any other
// kind of entry is not opened.
ReadFault open_regular_file(const std::string& path, int* fd);
// The same for the entry name of the open folder folder_fd.
ReadFault open_regular_file_at(int folder_fd, const std::string& name, int* fd);
// Reads the entry name of the open folder folder_fd, path naming it for the seam.
ReadFault read_regular_file_at(int folder_fd, const std::string& name, const std::string& path,
                               std::string* bytes, size_t max_bytes = static_cast<size_t>(-1));
// Why path cannot be read, None when it is a regular file that opens.
ReadFault read_fault_of(const std::string& path);

// The last component of a path ('/' or '\' between components).
std::string file_name_of(const std::string& path);
// What an entry that is no file is, as fault tells: " est un dossier", " est un périphérique",
// " est un tube", " n'est pas un fichier"; empty for any other fault.
std::string entry_kind_text(ReadFault fault);
// A file that could not be read, as fault tells: "Fichier introuvable : <name>", or "Impossible
// d'ouvrir ce fichier : <name>" followed, for what is not a file, by what it is (" est un
// dossier", " est un périphérique", " est un tube", " n'est pas un fichier"); a file that
// opens (None) is told as one whose read failed.
std::string read_fault_text(const std::string& path, ReadFault fault);
