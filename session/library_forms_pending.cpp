// Handlers of the opening-library windows not written yet: each does nothing.
// The library editors delete their lines here as they write them.
#include "session/library_forms.h"

void TForm2::Valide_OuvertureClick() {}
void TForm2::EffacerClick() {}
void TForm2::Liste_OuverturesClick() {}
void TForm2::BitBtn2Click() {}
void TForm2::BitBtn1Click() {}
void TForm3::Valide_OuvertureClick() {}
void TForm3::EffacerClick() {}
void TForm3::Liste_OuverturesClick() {}
void TForm3::BitBtn2Click() {}
void TForm3::BitBtn1Click() {}
