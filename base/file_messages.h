// The texts of the error box about files, one shape for every reader and writer (with
// file_name_of and read_fault_text of base/file_reading.h), and the reading of a file that has
// one size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/file_groups.h"
#include "base/file_reading.h"

// read_fault_text of what path names now; a file that opens is told as a read that failed.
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
// " : une autre copie du programme enregistre ces fichiers, aucun fichier n'a été modifié" when
// another process held the group.
std::string group_save_failure_text(const GroupSaveResult& result, const char* finished_at);
// A group that another copy of the program holds, told with what it is and what becomes of the
// command: "Une autre copie du programme enregistre <group> : <outcome>", group as "le registre
// des joueurs (joueurs.dat et points.dat)", outcome as "Ana n'est pas ajouté, aucun fichier n'a
// été modifié" at a save, as "il n'est pas lu, le match ne commence pas" at a read.
std::string group_busy_text(const std::string& group, const std::string& outcome);
// What the finish of journal tells, names saying what such a journal names ("joueurs.dat et
// points.dat"); empty when it finished:
// - refused: "<journal> ne nomme pas <names> : il est mis de côté sous <name>, dans le même
//   dossier, et les fichiers sont lus tels qu'ils sont" (or "... et ne peut pas être mis de
//   côté : les fichiers sont lus tels qu'ils sont");
// - incomplete: "L'enregistrement de <journal> n'a pas pu être terminé : <file> est remis dans
//   son état précédent";
// - failed: write_failure_text of the file, or, with an entry in the way, "L'enregistrement de
//   <journal> n'a pas pu être terminé : <entry>, dans le dossier de <file>, est un dossier et
//   doit être retiré" (what the entry is as read_fault_text says it);
// - unread: read_fault_text of the journal, or "Impossible de lire le fichier <file> : son
//   dossier a changé pendant la lecture", then ", les fichiers sont laissés tels qu'ils sont et
//   ne sont pas lus";
// - busy: group_busy_text of "les fichiers de <journal>", "ils ne sont pas lus".
std::string group_finish_text(const GroupJournalResult& result, const std::string& journal,
                              const std::string& names);
// Whether the files may be read after that finish: not when it failed, did not read or was busy.
bool group_files_readable(const GroupJournalResult& result);
// A printout that failed: write_failure_text of its file when it went to one, else "Impossible
// d'imprimer sur <printer>", or "Impossible d'imprimer" when the printer has no name.
std::string print_failure_text(const std::string& file, const std::string& printer);

// Reads a file of exactly size bytes into bytes. False when it cannot be opened or read, or has
// another size, with the fault in words: the open failure, or "<damaged> : <name>, taille de
// ... octets au lieu de <size>". bytes may then hold a part of the file.
bool read_exact_file(const std::string& path, void* bytes, size_t size, const char* damaged,
                     std::string* fault);
