// The parameter dialog's edits filled from the working parameters and read back into them,
// through the one table of paramedit/parameter_edits.h.
#pragma once

class TEdit;
struct ParameterEdit;

// The edit of Form5 a table entry names.
TEdit* parameter_edit(const ParameterEdit& entry);
void fill_parameter_edits();
// Stores every edit into its value, or, when one holds no number of its range, says which and
// stores nothing; true when stored.
bool read_parameter_edits();
