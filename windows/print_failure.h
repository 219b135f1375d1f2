// The error box of a printout that failed.
#pragma once

// Names the PDF file the printout went to, or its printer.
void show_print_failure();
