// The parameter dialog's edits filled from the working parameters and read back into them,
// through the one table of paramedit/parameter_edits.h.
#pragma once

class TEdit;
struct ParameterEdit;

// The edit of Form5 a table entry names.
TEdit* parameter_edit(const ParameterEdit& entry);
void fill_parameter_edits();
void read_parameter_edits();
