/*
 * Builds the French messages the program shows when reading, saving, printing or finishing a group
 * of files goes wrong, each naming the file by file_name_of rather than its full path. The group
 * functions turn a GroupSaveResult or GroupJournalResult from file_groups.h into one sentence,
 * choosing the wording by outcome and fault. group_files_readable tells the caller whether a
 * finish leaves the files fit to read. read_exact_file fills a caller's buffer with a file that
 * must be exactly the given size, reporting why not through *fault.
 */
#include "base/file_messages.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/file_reading.h"

std::string read_failure_text(const std::string& path) {
  return read_fault_text(path, read_fault_of(path));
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

// result.failed names the file in every case; Busy and Pending get their own endings. Any other
// outcome is reported as nothing changed. finished_at completes "at the next reading".
std::string group_save_failure_text(const GroupSaveResult& result, const char* finished_at) {
  const std::string text = write_failure_text(result.failed);
  if (result.outcome == GroupSaveOutcome::Busy)
    return text +
           " : une autre copie du programme enregistre ces fichiers, aucun fichier n'a été "
           "modifié";
  if (result.outcome == GroupSaveOutcome::Pending)
    return text + " : l'enregistrement sera terminé à la prochaine lecture " + finished_at;
  return text + " : aucun fichier n'a été modifié";
}

std::string group_busy_text(const std::string& group, const std::string& outcome) {
  return "Une autre copie du programme enregistre " + group + " : " + outcome;
}

namespace {

// An entry that a finish cannot act on: "L'enregistrement de <journal> n'a pas pu être terminé :
// <entry>, dans le dossier de <file>, est un dossier et doit être retiré".
std::string in_the_way_text(const GroupJournalResult& result, const std::string& journal) {
  // When the entry in the way is the file's own name rather than one of its step names, the "in
  // the folder of" clause is left out.
  const std::string entry = file_name_of(result.in_the_way);
  const std::string file = file_name_of(result.file);
  return "L'enregistrement de " + journal + " n'a pas pu être terminé : " + entry +
         (entry == file ? "" : ", dans le dossier de " + file + ",") +
         entry_kind_text(result.fault) + " et doit être retiré";
}

}  // namespace

std::string group_finish_text(const GroupJournalResult& result, const std::string& journal,
                              const std::string& names) {
  const std::string name = file_name_of(journal);
  switch (result.outcome) {
    case GroupJournalOutcome::Finished:
      return {};
    case GroupJournalOutcome::Refused:
      // An empty file means set_aside found no free name, so the journal stays where it is.
      if (result.file.empty())
        return name + " ne nomme pas " + names +
               " et ne peut pas être mis de côté : les fichiers sont lus tels qu'ils sont";
      return name + " ne nomme pas " + names + " : il est mis de côté sous " +
             file_name_of(result.file) +
             ", dans le même dossier, et les fichiers sont lus tels qu'ils sont";
    case GroupJournalOutcome::Incomplete:
      return "L'enregistrement de " + name +
             " n'a pas pu être terminé : " + file_name_of(result.file) +
             " est remis dans son état précédent";
    case GroupJournalOutcome::Failed:
      if (!result.in_the_way.empty()) return in_the_way_text(result, name);
      return write_failure_text(result.file);
    case GroupJournalOutcome::Unread:
      // An Unread result with fault None is a folder that moved after the check, not a journal
      // that could not be read.
      return (result.fault == ReadFault::None
                  ? "Impossible de lire le fichier " + file_name_of(result.file) +
                        " : son dossier a changé pendant la lecture"
                  : read_fault_text(result.file, result.fault)) +
             ", les fichiers sont laissés tels qu'ils sont et ne sont pas lus";
    case GroupJournalOutcome::Busy:
      return group_busy_text("les fichiers de " + name, "ils ne sont pas lus");
  }
  return {};
}

// Finished, Refused and Incomplete all leave the files in a state that may be read as they are;
// the other outcomes leave a pending save or an untouched group.
bool group_files_readable(const GroupJournalResult& result) {
  return result.outcome != GroupJournalOutcome::Failed &&
         result.outcome != GroupJournalOutcome::Unread &&
         result.outcome != GroupJournalOutcome::Busy;
}

std::string print_failure_text(const std::string& file, const std::string& printer) {
  // A non-empty file means printing went to a file whose write failed.
  if (!file.empty()) return write_failure_text(file);
  return printer.empty() ? "Impossible d'imprimer" : "Impossible d'imprimer sur " + printer;
}

bool read_exact_file(const std::string& path, void* bytes, size_t size, const char* damaged,
                     std::string* fault) {
  int fd = -1;
  if (const ReadFault why = open_regular_file(path, &fd); why != ReadFault::None) {
    *fault = read_fault_text(path, why);
    return false;
  }
  struct stat info {};
  bool ok = ::fstat(fd, &info) == 0;
  // A size mismatch is reported as damage, for example "taille de 100 octets au lieu de 128". A
  // failed fstat leaves ok false, which skips both the size check and the read loop and ends in
  // the generic Failed text.
  if (ok && info.st_size != static_cast<off_t>(size)) {
    ::close(fd);
    *fault = damaged_file_text(damaged, path, size_fault(info.st_size, static_cast<int64_t>(size)));
    return false;
  }
  size_t done = 0;
  while (ok && done < size) {
    const ssize_t n = ::read(fd, static_cast<char*>(bytes) + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    // A zero return means the file ended before size bytes, as when it shrank after fstat; that
    // also ends in the generic Failed text.
    if (n <= 0)
      ok = false;
    else
      done += static_cast<size_t>(n);
  }
  ::close(fd);
  if (!ok) *fault = read_fault_text(path, ReadFault::Failed);
  return ok;
}
