/*
 * Builds the French texts of the file error boxes from the last component of a path. It also reads
 * a file whose size must match exactly, turning each way that read can fail into one of those
 * texts.
 */
#include "engine/file_messages.h"

#include <cerrno>
#include <cstdio>

std::string file_name_of(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string open_failure_text(const std::string& path, int error) {
  return (error == ENOENT ? "Fichier introuvable : " : "Impossible d'ouvrir ce fichier : ") +
         file_name_of(path);
}

std::string read_failure_text(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  // The file is opened again only to learn why reading failed. When it opens now, the cause is
  // reported as an input/output error; when it does not, errno from fopen chooses between the
  // not-found and cannot-open texts.
  const int error = file == nullptr ? errno : EIO;
  if (file != nullptr) std::fclose(file);
  return open_failure_text(path, error);
}

std::string size_fault(int64_t size, int64_t expected) {
  return "taille de " + std::to_string(size) + " octets au lieu de " + std::to_string(expected);
}

std::string damaged_file_text(const char* what, const std::string& path, const std::string& fault) {
  return std::string(what) + " : " + file_name_of(path) + ", " + fault;
}

std::string unreadable_file_text(const char* what, const std::string& path) {
  return std::string(what) + " : " + file_name_of(path);
}

std::string write_failure_text(const std::string& path) {
  return "Impossible d'écrire le fichier " + file_name_of(path);
}

std::string group_save_failure_text(const GroupSaveResult& result, const char* finished_at) {
  const std::string text = write_failure_text(result.failed);
  if (result.outcome == GroupSaveOutcome::Pending)
    return text + " : l'enregistrement sera terminé à la prochaine lecture " + finished_at;
  return text + " : aucun fichier n'a été modifié";
}

std::string print_failure_text(const std::string& file, const std::string& printer) {
  if (!file.empty()) return write_failure_text(file);
  return printer.empty() ? "Impossible d'imprimer" : "Impossible d'imprimer sur " + printer;
}

bool read_exact_file(const std::string& path, void* bytes, size_t size, const char* damaged,
                     std::string* fault) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    *fault = open_failure_text(path, errno);
    return false;
  }
  int64_t got = static_cast<int64_t>(std::fread(bytes, 1, size, file));
  // Reading one byte past size tells a longer file from an exact one. Its real length then comes
  // from seeking to the end, and size plus one stands when seeking fails; a 150-byte file read for
  // 100 reports "taille de 150 octets au lieu de 100".
  if (got == static_cast<int64_t>(size) && std::fgetc(file) != EOF) {
    got = static_cast<int64_t>(size) + 1;  // at least
    if (std::fseek(file, 0, SEEK_END) == 0) got = std::ftell(file);
  }
  const bool read_error = std::ferror(file) != 0;
  std::fclose(file);
  if (read_error) {
    *fault = open_failure_text(path, EIO);
    return false;
  }
  // A short file arrives here with the count fread managed, for example 80 for an expected 100.
  if (got != static_cast<int64_t>(size)) {
    *fault = damaged_file_text(damaged, path, size_fault(got, static_cast<int64_t>(size)));
    return false;
  }
  return true;
}
