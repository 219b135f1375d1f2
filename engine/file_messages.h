// The texts of the error box about files, one shape for every reader and writer, and the
// reading of a file that has one size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/file_groups.h"

// The last component of a path ('/' or '\' between components).
std::string file_name_of(const std::string& path);
// A file that could not be opened for reading, error being the errno of the failed open:
// "Fichier introuvable : <name>" when it is not there, else "Impossible d'ouvrir ce fichier :
// <name>".
std::string open_failure_text(const std::string& path, int error);
// A file that could not be read: open_failure_text of the error its opening gives, or of EIO
// when it opens (a read that failed).
std::string read_failure_text(const std::string& path);
// "taille de <size> octets au lieu de <expected>".
std::string size_fault(int64_t size, int64_t expected);
// "<what> : <name>, <fault>", what naming the kind of file ("Fichier de paramètres endommagé").
std::string damaged_file_text(const char* what, const std::string& path, const std::string& fault);
// A file that opens but cannot be used, what naming the fault ("Image illisible"):
// "<what> : <name>".
std::string unreadable_file_text(const char* what, const std::string& path);
// A save that failed at any step: "Impossible d'écrire le fichier <name>".
std::string write_failure_text(const std::string& path);
// A save of several files as one that failed: write_failure_text of the file whose step failed,
// then " : aucun fichier n'a été modifié", or, when the save is to be finished, " :
// l'enregistrement sera terminé à la prochaine lecture <finished_at>" ("du registre").
std::string group_save_failure_text(const GroupSaveResult& result, const char* finished_at);
// A printout that failed: write_failure_text of its file when it went to one, else "Impossible
// d'imprimer sur <printer>", or "Impossible d'imprimer" when the printer has no name.
std::string print_failure_text(const std::string& file, const std::string& printer);

// Reads a file of exactly size bytes into bytes. False when it cannot be opened or read, or has
// another size, with the fault in words: the open failure, or "<damaged> : <name>, taille de
// ... octets au lieu de <size>". bytes may then hold a part of the file.
bool read_exact_file(const std::string& path, void* bytes, size_t size, const char* damaged,
                     std::string* fault);
