/*
 * Builds the layout that the two opening-library windows share, then gives each window its own
 * click handlers. OpeningLibraryForm places the group box, the editor line, the Ajouter and
 * Effacer buttons, a sorted list whose order is case-sensitive, and three bottom buttons, of which
 * the third is hidden. TForm2 and TForm3 pass their form name and captions to it, then call
 * wire_library_handlers. That template binds five controls to the derived class's own methods, so
 * each window's clicks reach its own handlers.
 */
#include "windows/library_forms.h"

#include "windows/form_building.h"

TForm2* Form2 = nullptr;
TForm3* Form3 = nullptr;

OpeningLibraryForm::OpeningLibraryForm(const char* name, const char* caption,
                                       const char* group_caption)
    : TForm(name) {
  SetCaption(caption);
  SetColor(clSilver);
  SetFont(font_of("MS Sans Serif", 11));
  SetClientSize(433, 417);
  Fiche_Ouvertures =
      place_captioned<TGroupBox>(this, "Fiche_Ouvertures", 8, 8, 417, 401, group_caption);
  Nouvelle_Ouverture = place<TEdit>(Fiche_Ouvertures, "Nouvelle_Ouverture", 16, 24, 385, 21);
  Nouvelle_Ouverture->SetFont(font_of("Courier New", 13));
  Valide_Ouverture =
      place_captioned<TButton>(Fiche_Ouvertures, "Valide_Ouverture", 16, 52, 89, 25, "Ajouter");
  Valide_Ouverture->SetHint("Ajouter l'ouverture ci-dessus dans la liste ci-dessous");
  Effacer = place_captioned<TButton>(Fiche_Ouvertures, "Effacer", 112, 52, 89, 25, "Effacer");
  Effacer->SetHint("Effacer l'ouverture ci-dessus (et la même dessous)");
  Liste_Ouvertures = place<TListBox>(Fiche_Ouvertures, "Liste_Ouvertures", 16, 84, 385, 257);
  Liste_Ouvertures->SetFont(font_of("Courier New", 13));
  Liste_Ouvertures->Items().SetCaseSensitive(true);  // lines in byte order
  Liste_Ouvertures->SetSorted(true);
  BitBtn1 = place_bitbtn(Fiche_Ouvertures, "BitBtn1", 16, 352, 121, 33, TBitBtnKind::bkCustom,
                         "Enregistrer");
  BitBtn2 = place_bitbtn(Fiche_Ouvertures, "BitBtn2", 144, 352, 97, 33, TBitBtnKind::bkCancel);
  BitBtn3 = place_bitbtn(Fiche_Ouvertures, "BitBtn3", 248, 352, 153, 33, TBitBtnKind::bkCustom,
                         "Construire et enregistrer");
  // It is hidden from the start, and neither window gives it a handler.
  BitBtn3->SetVisible(false);
}

// Each window wires its own handlers: the two differ only in the colour of
// their files.
template <class Form>
void wire_library_handlers(Form* form) {
  // Each lambda captures the form pointer, so the handlers are valid only while the form lives.
  // Form must declare all five methods, or the template fails to compile for it.
  form->Valide_Ouverture->OnClick = [form] { form->Valide_OuvertureClick(); };
  form->Effacer->OnClick = [form] { form->EffacerClick(); };
  form->Liste_Ouvertures->OnClick = [form] { form->Liste_OuverturesClick(); };
  form->BitBtn2->OnClick = [form] { form->BitBtn2Click(); };
  form->BitBtn1->OnClick = [form] { form->BitBtn1Click(); };
}

// The base constructor runs first, so every control exists before its handler is wired.
TForm2::TForm2() : OpeningLibraryForm("Form2", "White", "Ouvertures (Blancs)") {
  wire_library_handlers(this);
}

// The same layout as Form2, with Black's caption and group box title.
TForm3::TForm3() : OpeningLibraryForm("Form3", "Black", "Ouvertures (Noirs)") {
  wire_library_handlers(this);
}
