// The engine's tables and parameters for the tool's searches.
#pragma once

#include <iosfwd>
#include <string>

// The folder of the key file and the parameter files: the executable's folder when
// it holds the key file, else the build's game folder.
std::string engine_data_folder();
// The parameter file of that folder, which the searches read.
std::string engine_parameter_file();

// Allocates the tables and reads the key file and the parameters, once. False with
// a message on out when a file is missing.
bool prepare_search_engine(std::ostream& out);

// Forgets what earlier searches left in the engine's tables, so that a search starts as the
// first one of the process does.
void forget_earlier_searches();
