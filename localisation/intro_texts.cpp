/*
 * Holds the intro screen's language-dependent labels and the fixed names of scenes 4 to 8, handed
 * out as spans over static arrays. Each IntroTextRow names a control and gives one text per
 * language index, and full_apply writes row.texts[target] into that control only while the intro
 * is shown. Each scene entry pairs an intro label and an optional menu item with one name used in
 * every language. set_scene_names writes that name under the intro label while the intro exists,
 * and into the menu item whenever one is given.
 */
#include "localisation/intro_texts.h"

namespace {

// French, English, Dutch, Portuguese, Spanish, Italian.
const IntroTextRow rows[] = {
    {"Damier2d", {"Damier 2D", "2D board", "2D bord", "Tabuleiro 2D", "Tablero 2D", "2D bord"}},
    {"Label36", {"Classique", "Classic", "Classic", "Clássico", "Clásico", "Classico"}},
    {"Label37", {"Nuit", "Night", "Night", "Noite", "Noche", "Notte"}},
    {"Label38", {"Luxe", "DeLuxe", "DeLuxe", "Luxo", "Lujo", "DeLuxe"}},
    {"Label8",
     {"Si l'image déborde de l'écran, votre écran n'est pas réglé en Super VGA (800x600)",
      "If picture is larger than screen, you are not in Super VGA (800x600)",
      "If picture is larger than screen, you are not in Super VGA (800x600)",
      "Se a imagem for maior que a tela, sua tela não está configurada para Super VGA (800x600)",
      "Si la imagen desborda la pantalla, su configuración no es para Super VGA (800x600)",
      "Se le immagini sono più larghe dello schermo, questo vuol dire che non sei in modalità "
      "Super VGA (800x600)"}},
    {"Label25",
     {"Pour changer, vous devez aller dans :", "To change, you must go in :",
      "To change, you must go in :", "Para mudar você deve ir em:", "Para cambiar, debe ir a :",
      "Per cambiare :"}},
    {"Label21",
     {"'Panneau de configuration', 'Affichage', 'Paramètres', 'Zone d'écran'.",
      "'Configuration Pannel', 'Video', 'Parameters', 'Screen zone'.",
      "'Configuration Pannel', 'Video', 'Parameters', 'Screen zone'.",
      "'Painel de controle', 'Vídeo', 'Configurações', 'Área de trabalho'.",
      "'Panel de configuración', 'Tableros', 'Parámetros', 'Pantalla'.",
      "'Start', 'Umpostazioni', 'Pannello di controllo', 'Schermo', 'Impostazioni'."}},
    {"Label22",
     {"Si les textes débordent de leurs cadres, vous n'êtes pas en 'Windows Standard' (ou "
      "'Petites polices').",
      "If texts are larger than screen, you are not in 'Windows Standard' (or 'Small polices').",
      "If texts are larger than screen, you are not in 'Windows Standard' (or 'Small polices').",
      "Se os textos saírem fora de seu espaço, você não está usando 'Fonte pequena'",
      "Si los textos desbordan sus paneles, usted no está en 'Windows Standard' (o 'Petites "
      "polices').",
      "Se il testo è piu' largo dello schermo, ciò significa che non sei in modalità 'Windows "
      "standard' (o 'caratteri piccoli')."}},
    {"Label23",
     {"Vous devez aller dans :", "You must go in :", "You must go in :",
      "Para mudar você deve ir em:", "Debe ir a :", "Per configurare, andare in :"}},
    {"Label24",
     {"'Panneau de configuration', 'Affichage', 'Paramètres', 'Avancé'.",
      "'Configuration Pannel', 'Video', 'Parameters', 'Advanced'.",
      "'Configuration Pannel', 'Video', 'Parameters', 'Advanced'.",
      "'Painel de controle', 'Vídeo', 'Configurações', 'Avançadas', 'Tamano da fonte'.",
      "'Panel de control','Pantalla', 'Configuración', 'Area de pantalla'",
      "'Pannello di controllo', 'schermo', 'Impostazioni', 'Proprietà avanzate'."}},
};

// The five entries are scenes 4 to 8 in order. Label72's scene has no menu item, so
// set_scene_names writes its name only under the intro label.
const SceneName scenes[] = {
    {"Label67", "Damier3D4", "Karakumi"},     {"Label68", "Damier3D5", "Black Sea"},
    {"Label71", "Damier3D6", "Kliotchevkoy"}, {"Label72", nullptr, "Petrograd"},
    {"Label73", "Damier3D8", "Volga River"},
};

}  // namespace

// The span views a static array, so it stays valid for the whole run, and callers see the rows in
// table order.
std::span<const IntroTextRow> intro_texts() {
  return rows;
}

// Callers must check menu_item for nullptr before writing to it.
std::span<const SceneName> scene_names() {
  return scenes;
}
