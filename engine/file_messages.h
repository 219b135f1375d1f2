// The texts of the error box about files: one shape for every reader and writer.
#pragma once

#include <cstdint>
#include <string>

// The last component of a path ('/' or '\' between components).
std::string file_name_of(const std::string& path);
// A file that could not be opened for reading, error being the errno of the failed open:
// "Fichier introuvable : <name>" when it is not there, else "Impossible d'ouvrir ce fichier :
// <name>".
std::string open_failure_text(const std::string& path, int error);
// "taille de <size> octets au lieu de <expected>".
std::string size_fault(int64_t size, int64_t expected);
// "<what> : <name>, <fault>", what naming the kind of file ("Fichier de paramètres endommagé").
std::string damaged_file_text(const char* what, const std::string& path, const std::string& fault);
// A save that failed at any step: "Impossible d'écrire le fichier <name>".
std::string write_failure_text(const std::string& path);
