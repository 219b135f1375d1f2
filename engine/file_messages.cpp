#include "engine/file_messages.h"

#include <cerrno>

std::string file_name_of(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string open_failure_text(const std::string& path, int error) {
  return (error == ENOENT ? "Fichier introuvable : " : "Impossible d'ouvrir ce fichier : ") +
         file_name_of(path);
}

std::string size_fault(int64_t size, int64_t expected) {
  return "taille de " + std::to_string(size) + " octets au lieu de " + std::to_string(expected);
}

std::string damaged_file_text(const char* what, const std::string& path, const std::string& fault) {
  return std::string(what) + " : " + file_name_of(path) + ", " + fault;
}

std::string write_failure_text(const std::string& path) {
  return "Impossible d'écrire le fichier " + file_name_of(path);
}
