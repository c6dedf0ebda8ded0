// The program's own messages. The captions of the window come from the label files instead.
#include "labels/messages.h"

#include "labels/label_files.h"
#include "store/entry.h"

#include <QDir>
#include <QLocale>

#include <iterator>
#include <optional>

namespace labels {
namespace {

// A pair holds pointers to string literals, which live as long as the program, so it is copied
// freely and nothing has to be freed. The literals are UTF-16 written straight into the source:
// the compiler has to read this file as UTF-8, or accented letters and signs such as "…" and "«"
// come out wrong in the window.
struct Texts
{
    // French comes first in each pair. The pairs are filled by position and both members have the
    // same type, so two texts given in the wrong order compile without a word and show each
    // language to the readers of the other.
    const char16_t* french;
    const char16_t* english;
};

// Gives the plural or only form of a message; MessageText then puts the singular from SingularOf
// in its place where one exists. The two languages of a pair share one argument list, so a number
// such as %2 must mean the same thing in both, though its place in the sentence may differ.
// Numbers start at %1 without a gap: Qt hands the first argument to the lowest number it finds, so
// a text with just %2 and %3 would put the first argument into %2.
Texts TextsOf(Message message)
{
    // There is no default label on purpose of the language rules: compilers that check switches
    // over an enum can then warn about a message that has no case here. With a default, a new
    // message would silently show an empty text.
    switch (message) {
    case Message::WorkingFolderMissing:
        return {u"Le dossier dans lequel le programme a été lancé est introuvable (il a peut-être "
                u"été supprimé ou déplacé). Lancez-le à nouveau depuis le dossier du journal.",
                u"The folder the program was started in cannot be found (it may have been "
                u"deleted or moved). Start it again from the logbook's folder."};
    // After the colon comes a cause in the form DescribeFailure gives: lower case at the start and
    // no full stop at the end, since the text adds its own. With a failed write, for instance, the
    // English reads "The program's starting files could not be installed: writing to the file X
    // failed."
    case Message::InstallFailed:
        return {u"Les fichiers de départ du programme n'ont pas pu être installés : %1.",
                u"The program's starting files could not be installed: %1."};
    // The sentence names the language the captions fall back to. If that default ever changes, the
    // words "French captions" and "en français" have to change with it.
    case Message::LanguageFileUnread:
        return {u"Le choix de la langue n'a pas pu être lu : %1. Le programme s'affiche en "
                u"français.",
                u"The language setting could not be read: %1. The program shows French "
                u"captions."};
    case Message::LabelFileUnread:
        return {u"Les libellés n'ont pas pu être lus : %1. Le programme affiche ses libellés "
                u"d'origine.",
                u"The captions could not be read: %1. The program shows its built-in captions."};
    // The arguments are the file, the lines found and the lines expected, which correspond to
    // linesFound and LabelLineCount in label_files.h. A file of 20 lines reads "has only 20 of its
    // 28 lines".
    case Message::LabelFileShort:
        return {u"Le fichier de libellés %1 n'a que %2 lignes sur %3 ; les lignes manquantes "
                u"gardent les libellés d'origine.",
                u"The label file %1 has only %2 of its %3 lines; the missing lines keep the "
                u"built-in captions."};
    // The second argument is the length at which values are cut, MaxLabelValue (200) for label
    // lines. It is passed in rather than written here, so the text follows the constant.
    case Message::LabelValuesCut:
        return {u"Des lignes du fichier de libellés %1 sont trop longues : seuls leurs %2 premiers "
                u"caractères sont pris.",
                u"Some lines of the label file %1 are too long: only their first %2 characters "
                u"are taken."};
    // The first file is the one that failed and the second the one used in its place. Swapping the
    // arguments still gives a well-formed sentence, but one that says the opposite.
    case Message::LabelFileReplaced:
        return {
            u"Le fichier de libellés %1 est introuvable ou illisible : le programme utilise %2, "
            u"dans l'autre langue.",
            u"The label file %1 is missing or cannot be read: the program uses %2, in the "
            u"other language."};
    // The second argument is a list of logbook names put into the middle of a sentence, so it has
    // to be text already joined. The line number in the words is LogbookNameLine; it is written
    // out here and does not follow the constant.
    case Message::LabelFileInstalled:
        return {u"Le fichier de libellés %1 manquait : celui d'origine a été installé. Ce dossier "
                u"contient déjà les journaux %2 ; pour en ouvrir un, écrivez son nom (sans .DON) "
                u"à la ligne 1 de ce fichier, avec le bouton Configuration.",
                u"The label file %1 was missing: the shipped one was installed. This folder "
                u"already holds the logbooks %2; to open one, write its name (without .DON) on "
                u"line 1 of that file, with the Settings button."};
    // Here %1 is the name as older versions read it and %2 the name read as UTF-8, although the
    // sentence shows %2 first. With the pair from LabelSet's own example, %1 is "PlongÃ©e" and %2
    // is "Plongée". The number decides which argument goes where, not the reading order.
    case Message::OlderLogbookName:
        return {u"Le fichier de libellés est enregistré en UTF-8 : le journal qu'il nomme, « %2 », "
                u"n'existe pas, mais celui que lisaient les versions précédentes, « %1 », existe "
                u"et il est ouvert. Pour garder ce nom, corrigez la ligne 1 du fichier.",
                u"The label file is saved as UTF-8: the logbook it names, \"%2\", does not "
                u"exist, but the one earlier versions read, \"%1\", does and is opened. To keep "
                u"that name, correct line 1 of the file."};
    case Message::CarriedTotalUnread:
        return {u"Le total reporté « %1 » (ligne 2 du fichier %2) ne peut pas être lu comme "
                u"heures:minutes ; il compte pour 0:00.",
                u"The carried total \"%1\" (line 2 of the file %2) cannot be read as "
                u"hours:minutes; it counts as 0:00."};
    case Message::BadLogbookName:
        return {u"Le nom de journal « %1 » (ligne 1 du fichier %2) ne peut pas être un nom de "
                u"fichier dans le dossier de travail ; corrigez-le dans ce fichier.",
                u"The logbook name \"%1\" (line 1 of the file %2) cannot be a file name in the "
                u"working folder; correct it in that file."};
    // This text promises both that the program closes and that nothing was changed, so it fits
    // only a failure that comes before the first write. A failure that still lets the pages be
    // read has its own text, StoreReadOnly.
    case Message::StoreUnopened:
        return {u"Le journal n'a pas pu être ouvert : %1. Le programme va se fermer ; rien n'a "
                u"été modifié.",
                u"The logbook could not be opened: %1. The program will close; nothing was "
                u"changed."};
    case Message::StoreReadOnly:
        return {u"Le fichier %1 est protégé en écriture : le journal est ouvert en lecture "
                u"seule. Vous pouvez consulter, rechercher, imprimer et exporter les pages.",
                u"The file %1 cannot be written: the logbook is open read-only. You can read, "
                u"search, print and export the entries."};
    // A fragment and not a sentence: lower case and without a full stop, so that it can stand
    // inside or after other words such as a window title.
    case Message::ReadOnlyTitle:
        return {u"lecture seule", u"read-only"};
    // The first argument is the name of the command and opens the sentence, the second the file
    // that blocks the change. French sets a space before the colon and English does not, which is
    // why the colon belongs to the text and not to the argument.
    case Message::ReadOnlyCommandTip:
        return {u"%1 : le journal est ouvert en lecture seule (%2 ne peut pas être modifié), "
                u"rien ne peut y être changé.",
                u"%1: the logbook is open read-only (%2 cannot be written), so nothing in it "
                u"can be changed."};
    case Message::AlreadyOpen:
        return {u"Le journal du dossier %1 est déjà ouvert dans une autre fenêtre de Vantorix.",
                u"The logbook of the folder %1 is already open in another Vantorix window."};
    // The cause is %2 and the path to remove is %1, though the cause is read first. The same order
    // of arguments is used by CommandLineLockNotAFile, which ends with the import instead of the
    // read-only opening.
    case Message::LockNotAFile:
        return {u"Le verrou du dossier ne peut pas être posé : %2. Supprimez %1 pour que le "
                u"journal puisse à nouveau être modifié ; en attendant, il est ouvert en lecture "
                u"seule.",
                u"The folder's lock cannot be taken: %2. Remove %1 so that the logbook can be "
                u"changed again; meanwhile it is opened for reading only."};
    case Message::LockBrokenTakenOver:
        return {u"Le verrou %1 était illisible (laissé par une coupure de courant ou un arrêt "
                u"brutal) : le programme l'a repris.",
                u"The lock %1 could not be read (left by a power cut or a crash): the program "
                u"has taken it over."};
    // The text ends in a yes or no question whose "yes" means opening the logbook here in spite of
    // the lock. A new wording has to keep that sense, or the answer would be turned round.
    case Message::LockedElsewhere:
        return {u"Le journal semble ouvert sur l'ordinateur « %1 » (un dossier synchronisé ou "
                u"copié). S'il n'y est plus ouvert, voulez-vous l'ouvrir ici ?",
                u"The logbook seems to be open on the computer \"%1\" (a synced or copied "
                u"folder). If it is no longer open there, open it here?"};
    // The place %2 stands between two sentences, so it takes a whole sentence with its own capital
    // and full stop. HeldOldEntry, HeldNewEntry, HeldSomeOfEach and HeldUnknown have that form.
    // The cause in %1, by contrast, comes without a full stop.
    case Message::SaveFailed:
        return {u"La page n'a pas été enregistrée : %1. %2 Elle reste affichée telle quelle.",
                u"The entry was not saved: %1. %2 It stays on screen as it is."};
    // Takes the same two arguments as SaveFailed but ends in a choice. Its two ways out are worded
    // as in KeepEditing and DiscardEdit, so these three texts are best changed together.
    case Message::SaveFailedOnLeave:
        return {u"La page n'a pas été enregistrée : %1. %2 Continuer à la modifier ici, ou "
                u"abandonner la modification et changer de page ?",
                u"The entry was not saved: %1. %2 Keep editing it here, or discard the change "
                u"and move on?"};
    case Message::KeepEditing:
        return {u"Continuer la saisie", u"Keep editing"};
    case Message::DiscardEdit:
        return {u"Abandonner la modification", u"Discard the change"};
    // The four texts from here tell what the files hold after a save that failed: the old fields,
    // the new ones, some of each, or not known. A failed save does not prove that nothing was
    // written, which is why "the entry was not saved" alone would not be enough. Each one is a
    // complete sentence, so that it can fill %2 of SaveFailed.
    case Message::HeldOldEntry:
        return {u"Le journal contient toujours la page telle qu'elle était avant.",
                u"The logbook still holds the entry as it was before."};
    case Message::HeldNewEntry:
        return {u"Le journal contient pourtant la page telle qu'elle est affichée.",
                u"The logbook holds the entry as displayed nonetheless."};
    case Message::HeldSomeOfEach:
        return {u"Le journal contient maintenant une partie de ses champs tels qu'affichés et "
                u"les autres tels qu'ils étaient avant.",
                u"The logbook now holds some of its fields as displayed and the others as they "
                u"were before."};
    case Message::HeldUnknown:
        return {u"Ce que le journal contient maintenant pour elle n'a pas pu être relu.",
                u"What the logbook now holds for it could not be read back."};
    // The text explains a rule as well as an error: an entry that could not be read looks like a
    // blank one, and saving that blank would destroy what the file may still hold. So the page is
    // locked until a later visit reads it.
    case Message::EntryUnread:
        return {u"La page %1 n'a pas pu être lue : %2. Elle est affichée vide et ne peut pas "
                u"être modifiée, pour que rien ne soit enregistré à sa place ; revenez-y pour "
                u"la relire.",
                u"Entry %1 could not be read: %2. It is shown empty and cannot be changed, so "
                u"that nothing is saved over it; move to it again to read it again."};
    // The number of entries of a logbook, 400, is part of the wording here, as it is in
    // InsertBlankRefused and ImportNumbersUnreadable. Were the size of a logbook to change, these
    // texts would have to be changed by hand in both languages. The count given in %2 is of whole
    // entries; one cut off in the middle does not belong in it.
    case Message::EntryFileShort:
        return {u"Le fichier du journal %1 est incomplet (pages entières : %2 sur 400). Les "
                u"pages manquantes sont affichées vides et s'ajoutent au fichier quand elles "
                u"sont enregistrées.",
                u"The logbook file %1 is incomplete (whole entries: %2 of 400). The missing "
                u"entries are shown empty and are added to the file when saved."};
    // The question joins two acts, closing and losing the change. "Yes" therefore means that the
    // displayed text is given up, not that the save is tried again.
    case Message::CloseUnsaved:
        return {u"La page affichée n'a pas pu être enregistrée : %1. Fermer quand même et perdre "
                u"la modification ?",
                u"The displayed entry could not be saved: %1. Close anyway and lose the change?"};
    case Message::UnsupportedCharacter:
        return {u"Le caractère « %1 » ne peut pas être enregistré dans les fichiers du journal.",
                u"The character \"%1\" cannot be stored in the logbook's files."};
    // The limit concerns the whole list and not the single name: a short photo name can be refused
    // when the names already in the list take up the room. The text therefore names both the photo
    // and the limit.
    case Message::PhotoListTooLong:
        return {u"La photo « %1 » n'a pas été ajoutée : la liste des photos dépasserait les %2 "
                u"caractères qu'une page peut garder.",
                u"The photo \"%1\" was not added: the photo list would be longer than the %2 "
                u"characters an entry can hold."};
    // The photo list is one text with commas between the names, so a file called "a,b.jpg" would
    // be read back as two photos, "a" and "b.jpg". That is why the name is refused and the user is
    // asked to rename the file.
    case Message::PhotoNameWithComma:
        return {u"La photo « %1 » n'a pas été ajoutée : une virgule sépare les noms de la liste, "
                u"renommez le fichier sans virgule.",
                u"The photo \"%1\" was not added: commas separate the names of the list, so "
                u"rename the file without one."};
    case Message::PhotoNameUnencodable:
        return {u"Le nom « %1 » contient un caractère que les fichiers du journal ne peuvent pas "
                u"garder ; renommez le fichier.",
                u"The name \"%1\" holds a character that the logbook's files cannot store; "
                u"rename the file."};
    // One of the messages IsNotice answers true for. The picture is left out of the display, while
    // the name typed into the entry is said to be wrong and not to have been removed.
    case Message::PhotoOutsideFolder:
        return {u"Le nom « %1 » désigne une image hors du dossier des photos ; elle n'est pas "
                u"affichée. Mettez l'image dans le dossier PHOTOS et écrivez son seul nom.",
                u"The name \"%1\" names a picture outside the photo folder; it is not shown. "
                u"Put the picture in the PHOTOS folder and write its name alone."};
    // The first name is the one already taken in the folder, the second the one the copy received.
    // The entry has to refer to the second, so a mix-up of the arguments would send the reader to
    // the wrong picture.
    case Message::PhotoRenamed:
        return {u"Le dossier des photos contient déjà une autre image nommée « %1 » : la photo "
                u"choisie y a été copiée sous le nom « %2 ».",
                u"The photo folder already holds another picture named \"%1\": the chosen "
                u"photo was copied there as \"%2\"."};
    case Message::PhotoNotCopied:
        return {u"L'image %1 n'a pas pu être copiée dans le dossier %2 ; rien n'a été modifié.",
                u"The picture %1 could not be copied into the folder %2; nothing was changed."};
    case Message::PictureUnreadable:
        return {u"Le fichier %1 n'est pas une image lisible ; rien n'a été modifié.",
                u"The file %1 is not a readable picture; nothing was changed."};
    case Message::SettingNotSaved:
        return {u"Le réglage n'a pas pu être enregistré : %1.",
                u"The setting could not be saved: %1."};
    // Erasing and deleting fail differently. Here the entry is still in the logbook and a copy of
    // it exists; after DeleteFailed the logbook may have changed in part, so that text points to
    // what the window shows and promises nothing about the entry.
    case Message::EraseFailed:
        return {u"La page n'a pas pu être effacée : %1. Elle reste dans le journal ; sa copie "
                u"peut être restaurée.",
                u"The entry could not be erased: %1. It stays in the logbook; its copy can be "
                u"restored."};
    case Message::DeleteFailed:
        return {u"La suppression n'a pas pu se terminer : %1. La fenêtre montre ce que le "
                u"journal contient maintenant.",
                u"The delete could not be completed: %1. The window shows what the logbook now "
                u"holds."};
    // A delete is held back when the backup before it fails, because that copy is the way back.
    // The cause stands in brackets and in mid-sentence here, so it must be a clause without a full
    // stop of its own.
    case Message::DeleteNotBackedUp:
        return {u"La page n'a pas été supprimée : la copie de sécurité du journal n'a pas pu "
                u"être faite (%1).",
                u"The entry was not deleted: the backup copy of the logbook could not be made "
                u"(%1)."};
    case Message::BackupFailed:
        return {u"La copie de sécurité du jour n'a pas pu être faite : %1. Le journal reste "
                u"utilisable.",
                u"Today's backup copy could not be made: %1. The logbook can still be used."};
    // The rescued entry sits in a file of its own and is not put back by the program, which is why
    // the text asks for two steps in this order: copy the words back first, delete the file after
    // that.
    case Message::EntryRescued:
        return {u"Une page tapée avant que le programme soit arrêté n'a pas pu être "
                u"enregistrée ; elle est gardée dans le fichier %1. Recopiez-la, puis supprimez ce "
                u"fichier.",
                u"An entry typed before the program was ended could not be saved; it is kept in "
                u"the file %1. Copy it back, then delete that file."};
    case Message::LogbookUnread:
        return {u"Le journal n'a pas pu être lu : %1.", u"The logbook could not be read: %1."};
    case Message::PrintFailed:
        return {u"L'impression vers %1 a échoué ; elle n'est pas complète.",
                u"Printing to %1 failed; the printout is not complete."};
    case Message::PrintRefused:
        return {u"Rien n'a été imprimé : %1.", u"Nothing was printed: %1."};
    // The words in quotation marks repeat the captions of two boxes of the form. Those captions
    // come from the label files and can be changed by the user, so the quotes match the captions
    // as long as nobody has edited them.
    case Message::NothingToPrint:
        return {u"Aucune page n'est choisie pour l'impression : cochez « Imprimer » sur les "
                u"pages voulues, ou « Imprimer tout ».",
                u"No entry is selected for printing: tick the print box of the entries you "
                u"want, or print all."};
    case Message::Printing:
        return {u"Impression en cours…", u"Printing…"};
    // French has one word for "Cancel" and "Undo", so CancelButton and UndoButton look alike in
    // French but differ in English. Merging them into one message would be wrong in English.
    case Message::CancelButton:
        return {u"Annuler", u"Cancel"};
    // In a menu text the "&" marks the letter that works as the access key and is not shown. The
    // letter is chosen for each language on its own, as the words differ. Two items of the same
    // menu with the same letter make the key ambiguous, so look at the neighbouring items in both
    // languages before changing one.
    case Message::MenuPrint:
        return {u"Im&primer…", u"&Print…"};
    case Message::MenuPrintPreview:
        return {u"&Aperçu avant impression…", u"Print pre&view…"};
    case Message::MenuExportCsv:
        return {u"E&xporter en CSV…", u"E&xport as CSV…"};
    // The capacity comes in as an argument here, unlike in the texts that spell out 400. The
    // sentence only states the fact; LogbookFullAsk gives the same fact and goes on to offer the
    // next logbook.
    case Message::LogbookFull:
        return {u"Le journal est plein (%1 entrées) : il n'a plus d'entrée vide.",
                u"The logbook is full (%1 entries): it has no blank entry left."};
    case Message::MenuFile:
        return {u"&Fichier", u"&File"};
    case Message::MenuEdit:
        return {u"É&dition", u"&Edit"};
    case Message::MenuView:
        return {u"&Affichage", u"&View"};
    case Message::MenuHelp:
        return {u"A&ide", u"&Help"};
    case Message::MenuEditLabels:
        return {u"&Modifier les libellés…", u"Edit the &labels…"};
    case Message::MenuQuit:
        return {u"&Quitter", u"&Quit"};
    case Message::MenuFind:
        return {u"R&echercher", u"&Find"};
    case Message::MenuFindNext:
        return {u"Rechercher le &suivant", u"Find &next"};
    case Message::MenuGoToEntry:
        return {u"Aller à la pa&ge…", u"&Go to entry…"};
    case Message::MenuEntries:
        return {u"&Liste des pages…", u"&Entries…"};
    case Message::EntryListTitle:
        return {u"Pages de %1 — Vantorix", u"Entries of %1 — Vantorix"};
    case Message::EntryListFilter:
        return {u"Filtrer les pages (accents et majuscules sans importance)",
                u"Filter the entries (accents and capitals do not matter)"};
    case Message::EntryListUnread:
        return {u"(page illisible)", u"(entry could not be read)"};
    case Message::MenuRefresh:
        return {u"&Calculer et rafraîchir", u"&Calculate and refresh"};
    // Each text names the other language: the French menu offers English and the English menu
    // offers French. The name in brackets is in the language offered, so that a reader who cannot
    // follow the current one still finds the way out.
    case Message::MenuSwitchLanguage:
        return {u"Passer en &anglais (English)", u"Switch to &French (Français)"};
    case Message::MenuHelpContents:
        return {u"&Aide de Vantorix", u"Vantorix &help"};
    case Message::MenuAbout:
        return {u"À &propos de Vantorix", u"&About Vantorix"};
    case Message::AboutTitle:
        return {u"À propos de Vantorix", u"About Vantorix"};
    // One argument, the version number. The "\n\n" pairs split the text into paragraphs; the
    // breaks between the quoted pieces in the source add nothing, since the compiler joins
    // neighbouring literals into one.
    case Message::AboutText:
        return {u"Vantorix %1\n\nUn journal de bord pour une personne, gardé sur son propre "
                u"ordinateur.\n\nCe programme est un logiciel libre : vous pouvez le redistribuer "
                u"et le modifier selon les termes de la Licence publique générale GNU (GPL), "
                u"version 3 ou (à votre choix) toute version ultérieure (GPL-3.0-or-later). Il est "
                u"distribué sans aucune garantie. Le texte de la licence est dans le fichier "
                u"LICENSE livré avec le programme.",
                u"Vantorix %1\n\nA logbook for one person, kept on their own computer.\n\n"
                u"This program is free software: you can redistribute it and/or modify it under "
                u"the terms of the GNU General Public License, version 3 or (at your option) any "
                u"later version (GPL-3.0-or-later). It comes with no warranty. The licence's text "
                u"is in the file LICENSE shipped with the program."};
    case Message::MenuUndo:
        return {u"&Annuler", u"&Undo"};
    case Message::MenuRedo:
        return {u"&Rétablir", u"&Redo"};
    case Message::MenuRestoreCopy:
        return {u"&Restaurer une copie…", u"&Restore a copy…"};
    // Promises that the logbook stays as it was and invites another try, so it fits a failure that
    // wrote nothing. Where the logbook was changed by something else since, ChangedOutside is the
    // text that fits, as trying again cannot help there.
    case Message::UndoFailed:
        return {u"L'annulation n'a pas pu être faite : %1. Le journal est resté tel quel ; vous "
                u"pouvez réessayer.",
                u"The undo could not be done: %1. The logbook stays as it was; you can try "
                u"again."};
    case Message::RedoFailed:
        return {u"Le rétablissement n'a pas pu être fait : %1. Le journal est resté tel quel ; "
                u"vous pouvez réessayer.",
                u"The redo could not be done: %1. The logbook stays as it was; you can try "
                u"again."};
    case Message::EntryDeleted:
        return {u"Page %1 supprimée.", u"Entry %1 deleted."};
    case Message::EntryErased:
        return {u"Page %1 effacée.", u"Entry %1 erased."};
    case Message::EntryRestored:
        return {u"Page %1 restaurée.", u"Entry %1 restored."};
    case Message::UndoButton:
        return {u"Annuler", u"Undo"};
    // The same button has two captions in the label files, EraseCaptionLine while this box is
    // ticked and DeleteCaptionLine while it is not. The tip has to describe both states at once,
    // since it belongs to the box and not to the button.
    case Message::EraseBoxTip:
        return {u"Effacer garde une copie pour Restaurer ; décochée, le bouton supprime la page",
                u"Erase keeps a copy for Restore; unticked, the button deletes the entry"};
    // The forms listed are, for five past nine, 09:05, 9:05, 0905 and 905, and for nine o'clock a
    // plain 9. The list has to match what the reading of times accepts. The text typed is quoted
    // back unchanged, and the lack of a duration is explained because it is the visible effect.
    case Message::NotATime:
        return {u"« %1 » n'est pas une heure : tapez HH:MM, H:MM, HHMM, HMM ou H, de 00:00 à "
                u"23:59. La page n'a pas de durée tant que l'heure n'est pas lisible.",
                u"\"%1\" is not a time: type HH:MM, H:MM, HHMM, HMM or H, from 00:00 to 23:59. "
                u"The entry has no duration until the time can be read."};
    case Message::CopiesTitle:
        return {u"Restaurer une copie — Vantorix", u"Restore a copy — Vantorix"};
    // The arguments are the logbook, the folder of the copies and the number of daily copies kept.
    // The rule told at the end is that a restore first copies the current logbook, so even a
    // mistaken restore has a way back; "before a restore" is the name to look for in the list.
    case Message::CopiesIntro:
        return {u"Les copies du journal « %1 » dans le dossier %2 : une chaque jour où le "
                u"programme est lancé (les %3 dernières sont gardées), une avant chaque "
                u"suppression et une avant chaque restauration. Le journal tel qu'il est est "
                u"d'abord copié (« avant restauration »), si bien qu'une restauration se défait "
                u"en restaurant cette copie.",
                u"The copies of the logbook \"%1\" in the folder %2: one each day the program "
                u"starts (the last %3 are kept), one before each delete and one before each "
                u"restore. The logbook as it stands is copied first (\"before a restore\"), so "
                u"a restore is undone by restoring that copy."};
    // One text holds the four column titles, separated by "|", in the order of the columns. A
    // translation must keep the number and order of the parts, and no title may contain a "|"
    // itself. Keeping the row in one message also keeps the two languages side by side.
    case Message::CopiesHeaders:
        return {u"Copie|Date et heure|Pages remplies|Total",
                u"Copy|Date and time|Entries used|Total"};
    // The names from here to CopyBeforeReorder, with CopyBeforeRestore further down, tell what a
    // copy was made for. They are lower-case noun phrases because they fill a table cell; "the
    // last" matters, as a later delete or import takes the place of the earlier copy of its kind.
    case Message::CopyDaily:
        return {u"copie du jour", u"daily copy"};
    case Message::CopyBeforeDelete:
        return {u"avant la dernière suppression", u"before the last delete"};
    case Message::CopyBeforeImport:
        return {u"avant la dernière importation", u"before the last import"};
    case Message::CopyBeforeReorder:
        return {u"avant la dernière remise en ordre des pages",
                u"before the last reordering of the entries"};
    case Message::MenuDateOrder:
        return {u"Mettre les pages dans l'ordre des &dates…", u"Put entries in &date order…"};
    // The first argument counts the entries that move and not the entries of the logbook. Three
    // groups are told apart: dated entries are sorted, those without a date follow in their old
    // order, and blank ones keep their places. So with entries dated 3 May, blank, 1 May, the
    // blank stays second and the two dated ones change places.
    case Message::DateOrderQuestion:
        return {u"%1 pages changent de place pour que les pages soient dans l'ordre des dates "
                u"de leur premier champ (celles sans date restent après, dans leur ordre ; les "
                u"pages vides restent où elles sont). Le journal est d'abord copié dans %2. "
                u"Continuer ?",
                u"%1 entries change place to put the entries in the order of the dates of "
                u"their first field (those without a date stay after them, in their order; blank "
                u"entries stay where they are). The logbook is first copied to %2. Go on?"};
    // This answers a request when there is nothing to move, so that no question about zero entries
    // has to be asked and no copy is needed.
    case Message::DateOrderNothing:
        return {u"Les pages sont déjà dans l'ordre des dates.",
                u"The entries are in date order already."};
    case Message::DateOrderDone:
        return {u"%1 pages mises dans l'ordre des dates.", u"%1 entries put in date order."};
    // DateOrderFailed says the logbook is unchanged, while DateOrderStopped says part of it was
    // written and points to Undo. The choice between them depends on whether a write had begun;
    // using the first for a half-done change would hide that Undo is needed.
    case Message::DateOrderFailed:
        return {u"Les pages n'ont pas été mises dans l'ordre des dates : %1. Le journal est tel "
                u"qu'il était.",
                u"The entries were not put in date order: %1. The logbook is as it was."};
    // Tells that the search went past the end and found its match before the place it started
    // from; FoundLater is the counterpart. The reader sees from it why the entry number went the
    // other way.
    case Message::FoundEarlier:
        return {u"Trouvé plus haut, en page %1.", u"Found earlier, at entry %1."};
    case Message::FoundLater:
        return {u"Trouvé plus loin, en page %1.", u"Found further on, at entry %1."};
    case Message::FoundInLogbook:
        return {u"Trouvé dans le journal %1, page %2.", u"Found in the logbook %1, entry %2."};
    case Message::GoThereButton:
        return {u"Y aller", u"Go there"};
    case Message::MenuFindPrevious:
        return {u"Rechercher le &précédent", u"Find &previous"};
    // The counts of the list are passed as text and are not bent to the singular: this message has
    // no case in SingularOf, so "1 of 400 entries" keeps the plural that belongs to the 400.
    case Message::ListCount:
        return {u"%1 sur %2 pages", u"%1 of %2 entries"};
    case Message::ListCountFiltered:
        return {u"%1 sur %2 pages contiennent « %3 »", u"%1 of %2 entries hold \"%3\""};
    case Message::ListThisLogbook:
        return {u"Ce journal", u"This logbook"};
    case Message::ListAllLogbooks:
        return {u"Tous les journaux du dossier", u"All logbooks of the folder"};
    case Message::ListLogbookUnread:
        return {u"(ce journal n'a pas pu être lu)", u"(this logbook could not be read)"};
    case Message::ListLogbookColumn:
        return {u"Journal", u"Logbook"};
    case Message::NameListScope:
        return {u"Pages listées", u"Entries listed"};
    case Message::LogbookNotListed:
        return {u"Le journal %1 n'a pas pu être lu : %2. Les autres sont listés.",
                u"The logbook %1 could not be read: %2. The others are listed."};
    case Message::LogbookNotCounted:
        return {u"Le journal %1 n'a pas pu être lu : %2. Il n'est pas compté ; les autres le "
                u"sont.",
                u"The logbook %1 could not be read: %2. It is not counted; the others are."};
    // An entry that is only partly there is left out and not shown half filled. The number in %2
    // is that of the broken entry, so the last whole one is the entry before it.
    case Message::EntryCutShort:
        return {u"Le fichier du journal %1 s'arrête au milieu de la page %2 (un fichier abîmé "
                u"ou copié à moitié) : cette page est laissée de côté.",
                u"The file of the logbook %1 ends in the middle of entry %2 (a damaged or "
                u"half-copied file): that entry is left out."};
    // Names the usual causes because a closed pipe is no fault of the logbook: a reader such as
    // "head" ends early and the rest of the output has nowhere to go.
    case Message::StandardOutputFailed:
        return {u"La sortie standard n'a pas pu être écrite (un tube fermé, un disque plein) : "
                u"le résultat n'est pas complet.",
                u"Standard output could not be written (a closed pipe, a full disk): the result "
                u"is not complete."};
    case Message::MenuFields:
        return {u"C&hamps…", u"Fie&lds…"};
    case Message::FieldsTitle:
        return {u"Champs qui comptent", u"Fields that count"};
    // States the rule the feature rests on: the kind of a field never changes what is typed, it
    // only decides whether the text is read as a number or a time for the totals. A value such as
    // "about 20" in a number field therefore stays and is simply not counted.
    case Message::FieldsExplanation:
        return {u"Un champ peut contenir un nombre (profondeur, atterrissages) ou une durée "
                u"H:MM (vol de nuit) : il reste du texte, rien de ce qui est tapé n'est refusé "
                u"ni changé, et une valeur qui ne se lit pas ne compte pas. Les choix valent "
                u"pour ce journal.",
                u"A field may hold a number (depth, landings) or a time H:MM (night time): it "
                u"stays text, nothing typed is refused or changed, and a value that does not "
                u"read counts as none. The choices are this logbook's."};
    case Message::FieldsKind:
        return {u"Sorte", u"Kind"};
    case Message::FieldsNameF:
        return {u"Nom en français", u"Name in French"};
    case Message::FieldsNameE:
        return {u"Nom en anglais", u"Name in English"};
    case Message::FieldsUnit:
        return {u"Unité", u"Unit"};
    case Message::FieldsSummed:
        return {u"Total", u"Total"};
    case Message::FieldsText:
        return {u"texte", u"text"};
    case Message::FieldsNumber:
        return {u"nombre", u"number"};
    case Message::FieldsTime:
        return {u"durée H:MM", u"time H:MM"};
    // The argument is the list of the lines or fields concerned and comes last, after the
    // explanation, because it can be long. Leaving the file unchanged matters when a newer version
    // wrote those lines: saving over them would lose its settings.
    case Message::FieldsIgnored:
        return {u"Vantorix.INI contient pour ce journal des lignes de champs qui ne se lisent "
                u"pas (d'une version plus récente, ou modifiées à la main) ; ces champs "
                u"restent du texte, et le fichier n'est pas changé : %1.",
                u"Vantorix.INI holds lines about this logbook's fields that do not read (from "
                u"a newer version, or edited by hand); those fields stay text and the file is "
                u"not changed: %1."};
    // The fields are %1 and the file is %2, though the file is read first. The text tells of a
    // clash: the value on disk differs from the one the window started from, so the newer outside
    // value is kept and the user is sent to look at it.
    case Message::FieldsChangedOutside:
        return {u"La sorte de ces champs a été changée dans %2 par un autre programme depuis "
                u"l'ouverture de la fenêtre, et n'a donc pas été remplacée : %1. Ouvrez à "
                u"nouveau Édition > Champs… pour la voir telle qu'elle est.",
                u"The kind of these fields was changed in %2 by another program since the "
                u"window opened, so it was not replaced: %1. Open Edit > Fields… again to see "
                u"it as it is now."};
    case Message::FieldsNotKept:
        return {u"Les sortes de champs n'ont pas été gardées : %1.",
                u"The kinds of the fields were not kept: %1."};
    case Message::MenuInsertBlank:
        return {u"&Insérer une page vide ici", u"&Insert a blank entry here"};
    // Inserting moves each later entry down by one, so the old entry 399 becomes 400 and the old
    // entry 400 has nowhere to go. The insertion is therefore possible only while the last entry
    // is blank.
    case Message::InsertBlankRefused:
        return {u"La page 400 n'est pas vide : aucune page ne peut descendre d'un rang. Rien "
                u"n'a été changé.",
                u"Entry 400 is not blank: no entry can move down by one. Nothing was changed."};
    // The number is that of the new blank entry. With %1 equal to 5, the entry that was 5 is now
    // 6, and entries 1 to 4 keep their numbers.
    case Message::InsertBlankDone:
        return {u"Page vide insérée en page %1 ; les suivantes sont descendues d'un rang.",
                u"Blank entry inserted at entry %1; the ones after it moved down by one."};
    // As with the date order, "not inserted" goes with a logbook left as it was, and
    // InsertBlankStopped goes with one that is partly written and can be brought back with Undo.
    case Message::InsertBlankFailed:
        return {u"La page vide n'a pas été insérée : %1. Le journal est tel qu'il était.",
                u"The blank entry was not inserted: %1. The logbook is as it was."};
    case Message::InsertBlankStopped:
        return {u"L'insertion de la page vide s'est arrêtée : %1. Édition > Annuler reprend ce "
                u"qui a été écrit.",
                u"Inserting the blank entry stopped: %1. Edit > Undo takes back what was "
                u"written."};
    case Message::DateOrderStopped:
        return {u"La mise dans l'ordre des dates s'est arrêtée : %1. Édition > Annuler reprend "
                u"ce qui a été écrit.",
                u"Putting the entries in date order stopped: %1. Edit > Undo takes back what was "
                u"written."};
    case Message::CopyBeforeRestore:
        return {u"avant la dernière restauration", u"before the last restore"};
    case Message::CopyUnread:
        return {u"illisible", u"cannot be read"};
    case Message::RestoreButton:
        return {u"&Restaurer", u"&Restore"};
    // The logbook is %1 and the folder %2, in the same order of arguments as CopiesIntro, although
    // this sentence begins with the folder.
    case Message::NoCopies:
        return {u"Le dossier %2 ne contient aucune copie du journal « %1 ».",
                u"The folder %2 holds no copy of the logbook \"%1\"."};
    case Message::CopyNotRestored:
        return {u"La copie n'a pas été restaurée : %1. Le journal est resté tel qu'il était.",
                u"The copy was not restored: %1. The logbook stays as it was."};
    // The second argument is the copy made just before the restore began. It has to be named here
    // because the logbook itself is now a mixture of two states, and that copy is what holds the
    // earlier one whole.
    case Message::CopyHalfRestored:
        return {u"La copie n'a été restaurée qu'en partie : %1. Le journal tel qu'il était est "
                u"gardé dans %2 ; restaurez-le pour revenir en arrière.",
                u"The copy was only partly restored: %1. The logbook as it was is kept in %2; "
                u"restore it to go back."};
    // The dots at the end of a menu text follow the usual convention that a command asks for
    // something more before it acts. They are part of the text and have to go if the command no
    // longer opens a dialog.
    case Message::MenuNewLogbook:
        return {u"&Nouveau journal…", u"&New logbook…"};
    case Message::MenuOpenLogbook:
        return {u"&Ouvrir un journal…", u"&Open logbook…"};
    case Message::MenuOpenFolder:
        return {u"Ouvrir un &dossier…", u"Open &folder…"};
    case Message::MenuRecentFolders:
        return {u"Dossiers ré&cents", u"Recent fol&ders"};
    case Message::NewLogbookTitle:
        return {u"Nouveau journal — Vantorix", u"New logbook — Vantorix"};
    case Message::NewLogbookExplanation:
        return {u"Le journal « %1 » reste tel quel. Le nouveau journal commence vide, à la page 1, "
                u"et son total reporté continue celui des journaux précédents.",
                u"The logbook \"%1\" stays as it is. The new logbook starts empty at entry 1, "
                u"its carried total going on from the earlier logbooks'."};
    // The print selection belongs to the folder and not to one logbook, so starting a new logbook
    // clears it for the others as well. The first argument is a count, and SingularOf holds the
    // form for one entry: MessageText picks "1 entry is selected" by itself.
    case Message::NewLogbookClearsFlags:
        return {u"%1 pages sont choisies pour l'impression : un nouveau journal remet à zéro le "
                u"choix d'impression du dossier (un seul fichier pour tous ses journaux).",
                u"%1 entries are selected for printing: a new logbook clears the folder's "
                u"print selection (one file for all its logbooks)."};
    case Message::CaptionLogbookName:
        return {u"Nom du journal", u"Name of the logbook"};
    case Message::CaptionCarriedTotal:
        return {u"Total reporté (heures:minutes)", u"Carried total (hours:minutes)"};
    case Message::CreateButton:
        return {u"&Créer", u"&Create"};
    case Message::OpenButton:
        return {u"&Ouvrir", u"&Open"};
    case Message::NameEmpty:
        return {u"Donnez un nom au journal.", u"Give the logbook a name."};
    // The value of a label line ends at the first ";". A name such as "North;South" would be read
    // back as "North" and point to a different entry file, so the name is refused before it is
    // written.
    case Message::NameWithSemicolon:
        return {u"Un nom ne peut pas contenir « ; » : le fichier de libellés y commence un "
                u"commentaire.",
                u"A name cannot hold \";\": the label file starts a comment there."};
    // Trailing spaces serve as padding in a label line and are dropped on reading, so "Dives "
    // would come back as "Dives". Leading spaces are kept, which is why the text speaks of the end
    // only.
    case Message::NameEndsWithSpace:
        return {u"Un nom ne peut pas finir par une espace : le fichier de libellés ne la garde "
                u"pas.",
                u"A name cannot end with a space: the label file does not keep it."};
    case Message::NameNotAFileName:
        return {u"« %1 » ne peut pas nommer un fichier : ni / \\ : * ? \" < > |, ni point à la "
                u"fin.",
                u"\"%1\" cannot name a file: no / \\ : * ? \" < > |, and no dot at the end."};
    // The limit comes from the backup copies, whose names are longer than the logbook's own. A
    // name can thus be short enough for the entry file and still be refused here.
    case Message::NameTooLong:
        return {u"Ce nom est trop long : les copies du journal dans BACKUP ne pourraient pas être "
                u"nommées. Choisissez un nom plus court.",
                u"This name is too long: the logbook's copies in BACKUP could not be named. "
                u"Choose a shorter name."};
    // The last words quote the way through the menus without the "&" marks. Texts such as this one
    // repeat the wording of MenuFile and MenuOpenLogbook, so renaming a menu item means searching
    // the messages for its old name too.
    case Message::NameExists:
        return {u"Le dossier contient déjà un journal « %1 » : choisissez un autre nom, ou "
                u"ouvrez-le avec Fichier > Ouvrir un journal.",
                u"The folder already holds a logbook \"%1\": choose another name, or open it "
                u"with File > Open logbook."};
    case Message::NameUnencodable:
        return {u"Le fichier de libellés %1 ne peut pas garder un caractère de ce nom.",
                u"The label file %1 cannot store a character of this name."};
    // The hours may go far beyond 24, as the total adds up years of entries. The example shows
    // both accepted forms: 1520:35 is 1520 hours and 35 minutes, and 1520 alone means 1520 whole
    // hours.
    case Message::CarriedTotalUnreadable:
        return {u"Le total reporté s'écrit en heures et minutes, par exemple 1520:35 (ou 1520).",
                u"The carried total is hours and minutes, for example 1520:35 (or 1520)."};
    case Message::LabelsNotWritten:
        return {u"Rien n'a été changé : le fichier de libellés n'a pas pu être écrit (%1).",
                u"Nothing was changed: the label file could not be written (%1)."};
    case Message::OpenLogbookTitle:
        return {u"Ouvrir un journal — Vantorix", u"Open a logbook — Vantorix"};
    case Message::OpenLogbookExplanation:
        return {u"Les journaux du dossier %1. Celui que vous ouvrez devient le journal du fichier "
                u"de libellés ; le journal ouvert est enregistré et reste tel quel.",
                u"The logbooks of the folder %1. The one you open becomes the label file's "
                u"logbook; the open logbook is saved and stays as it is."};
    // Five column titles in one text with "|" between them, in column order, on the same terms as
    // CopiesHeaders.
    case Message::LogbookHeaders:
        return {u"Journal|Pages remplies|Première page|Dernière page|Total",
                u"Logbook|Entries used|First entry|Last entry|Total"};
    case Message::CarriedTotalTitle:
        return {u"Total reporté de « %1 »", u"Carried total of \"%1\""};
    // Explains why the total is asked for when another logbook is opened: the label file has a
    // single line for it, so the number there still belongs to the logbook used before. Without
    // the check, that total would be added to the wrong logbook.
    case Message::CarriedTotalExplanation:
        return {u"Le total reporté des journaux précédents appartient à un journal, et le fichier "
                u"de libellés n'en garde qu'un : vérifiez celui de « %1 ».",
                u"The total carried from earlier logbooks belongs to one logbook, and the label "
                u"file holds only one: check the one of \"%1\"."};
    case Message::LogbookFullAsk:
        return {u"Le journal est plein (%1 pages). Commencer le suivant ?",
                u"The logbook is full (%1 entries). Start the next one?"};
    // The argument is the folder proposed. The sentence gives the reason first, because a "no"
    // does not end the matter: UseThisFolder and ChooseAnotherFolder are worded as the two
    // answers.
    case Message::StartFolderQuestion:
        return {u"Vantorix garde le journal et ses fichiers dans un dossier à lui, jamais dans le "
                u"dossier personnel. Utiliser %1 ?",
                u"Vantorix keeps the logbook and its files in a folder of their own, never in the "
                u"home folder. Use %1?"};
    case Message::UseThisFolder:
        return {u"Utiliser ce dossier", u"Use this folder"};
    case Message::ChooseAnotherFolder:
        return {u"Choisir un autre dossier…", u"Choose another folder…"};
    // The second argument is the reason as a clause. FolderIsLogbooksOwn, FolderNotAFolder and
    // HomeFolderRefused below have that form: lower case, no full stop. A clause that has a place
    // of its own to fill, such as %1 in HomeFolderRefused, must be filled before it is passed on,
    // since MessageText does not look for places inside an argument.
    case Message::FolderNotOpened:
        return {u"Le dossier %1 n'a pas été ouvert : %2. Le dossier ouvert reste.",
                u"The folder %1 was not opened: %2. The open folder stays."};
    case Message::FolderIsLogbooksOwn:
        return {u"c'est un dossier du journal du dossier %1 (ses copies ou ses photos), pas un "
                u"dossier de journal",
                u"it is a folder of the logbook in %1 (its copies or its photos), not a logbook "
                u"folder"};
    case Message::FolderNotAFolder:
        return {u"ce n'est pas un dossier", u"it is not a folder"};
    case Message::HomeFolderRefused:
        return {u"le dossier personnel ne reçoit pas les fichiers d'un journal ; choisissez un "
                u"dossier à part, par exemple %1",
                u"the home folder does not take a logbook's files; choose a folder of their own, "
                u"for example %1"};
    case Message::MenuPrintWithTotals:
        return {u"Imprimer avec les &totaux des pages", u"Print with page &totals"};
    // Both languages happen to read the same here. The pair is still given twice, because Choose
    // reads one member or the other and has no fallback from an empty text.
    case Message::PrintPageOf:
        return {u"page %1 / %2", u"page %1 / %2"};
    // The captions of the totals form a chain down a printed sheet: the sum brought forward plus
    // the page total gives the running total. With 12:30 brought forward and 3:45 on the page, the
    // running total is 16:15.
    case Message::PrintPageTotal:
        return {u"Total de la page", u"Page total"};
    case Message::PrintBroughtForward:
        return {u"Report", u"Brought forward"};
    case Message::PrintRunningTotal:
        return {u"Total cumulé", u"Running total"};
    case Message::PrintPrintedTotal:
        return {u"Total des pages imprimées", u"Total of the printed entries"};
    case Message::PrintCarriedTotal:
        return {u"Report des journaux précédents", u"Carried from earlier logbooks"};
    // The first part is the caption of the group and the second the line inside it, so each of
    // several lines under one frame gets a name of its own. Without the number they would sound
    // alike to someone who hears the names instead of seeing the form.
    case Message::NameNoteLine:
        return {u"%1, ligne %2", u"%1, line %2"};
    case Message::NameEntryOf:
        return {u"Page %1 sur %2", u"Entry %1 of %2"};
    case Message::NameEntryCount:
        return {u"Nombre de pages du journal", u"Entries the logbook holds"};
    case Message::NameSearchText:
        return {u"Texte à rechercher", u"Text to search for"};
    case Message::NameEntriesBar:
        return {u"Pages du journal", u"Entries of the logbook"};
    case Message::NamePhotosBar:
        return {u"Photos de la page", u"Photos of the entry"};
    case Message::NamePhoto:
        return {u"Photo de la page", u"Photo of the entry"};
    case Message::NameLogo:
        return {u"Logo, cliquez pour en choisir un autre", u"Logo, click to choose another"};
    case Message::NameAddPhoto:
        return {u"Ajouter une photo à la page", u"Add a photo to the entry"};
    case Message::NameEntryTable:
        return {u"Liste des pages", u"List of the entries"};
    case Message::DescribeRestore:
        return {u"Remet la dernière page effacée à la place de la page affichée",
                u"Puts the last erased entry in place of the displayed one"};
    case Message::DescribePrintAll:
        return {u"Choisit toutes les pages pour l'impression et retire les choix un à un",
                u"Selects every entry for printing and clears the single selections"};
    case Message::DescribeEntryNumber:
        return {u"Tapez un numéro de page puis Entrée pour y aller",
                u"Type an entry number and press Return to go there"};
    case Message::DescribePhoto:
        return {u"Cliquez pour revoir la première photo de la page",
                u"Click to show the entry's first photo again"};
    // Tells when the value appears and not just where it comes from: the duration is worked out on
    // leaving the entry, so after typing a new end time the old duration is still there for a
    // moment.
    case Message::DescribeDuration:
        return {u"Calculée à partir du début et de la fin quand vous quittez la page",
                u"Computed from the start and end when you leave the entry"};
    // The five texts from here to EditorExitCode are causes and not messages of their own: lower
    // case, no full stop. They suit the brackets in EditorFailed and EditorEndedBadly, where
    // "(%1)" stands in mid-sentence. The first three tell of an editor that did not start, the
    // last two of one that ran and ended badly.
    case Message::EditorAlreadyOpen:
        return {u"un éditeur lancé avant est encore ouvert",
                u"an editor started before is still open"};
    case Message::EditorBadCommand:
        return {u"VANTORIX_EDITOR=%1 ne contient pas de commande",
                u"VANTORIX_EDITOR=%1 holds no command"};
    case Message::EditorNotStarted:
        return {u"le programme %1 est introuvable ou ne peut pas être exécuté",
                u"the program %1 is missing or cannot be run"};
    case Message::EditorCrashed:
        return {u"%1 s'est arrêté brutalement", u"%1 stopped abruptly"};
    case Message::EditorExitCode:
        return {u"%1 a rendu le code de sortie %2", u"%1 ended with exit code %2"};
    case Message::OpenFolderTitle:
        return {u"Dossier du journal", u"Folder of the logbook"};
    case Message::LanguageUnavailable:
        return {u"La langue n'a pas été changée : le fichier de libellés %1 est introuvable ou "
                u"illisible.",
                u"The language was not switched: the label file %1 is missing or cannot be read."};
    // Names two logbooks, the one asked for in %1 and, without a name, the one already open. The
    // latter stays in use, so the failure costs the user nothing that is on screen.
    case Message::OtherLogbookUnopened:
        return {u"Le journal « %1 » n'a pas pu être ouvert : %2. Le journal ouvert reste affiché.",
                u"The logbook \"%1\" could not be opened: %2. The open logbook stays."};
    case Message::OtherLogbookMissing:
        return {u"Le fichier de libellés %2 nomme le journal « %1 », qui n'existe pas : rien n'a "
                u"été changé (la langue et le journal ouvert restent). Pour continuer, écrivez le "
                u"nom du journal ouvert, « %3 », à la ligne 1 de ce fichier, ou commencez un "
                u"nouveau journal avec le bouton Configuration.",
                u"The label file %2 names the logbook \"%1\", which does not exist: nothing was "
                u"changed (the language and the open logbook stay). To go on, write the open "
                u"logbook's name, \"%3\", on line 1 of that file, or start a new logbook with the "
                u"Settings button."};
    // The editor did not run, so the captions are unchanged. EditorEndedBadly is for an editor
    // that did run: the file may have been altered before the error, and so the captions are read
    // again.
    case Message::EditorFailed:
        return {u"L'éditeur de texte n'a pas pu être lancé (%1). Réglez la variable "
                u"d'environnement VANTORIX_EDITOR sur la commande de votre éditeur.",
                u"The text editor could not be started (%1). Set the environment variable "
                u"VANTORIX_EDITOR to your editor's command."};
    case Message::EditorEndedBadly:
        return {
            u"L'éditeur de texte s'est terminé sur une erreur (%1) ; les libellés ont été "
            u"relus tels que le fichier est maintenant. Si l'éditeur ne convient pas, réglez la "
            u"variable d'environnement VANTORIX_EDITOR sur la commande de votre éditeur.",
            u"The text editor ended with an error (%1); the captions were read again as the "
            u"file now is. If the editor does not suit, set the environment variable "
            u"VANTORIX_EDITOR to your editor's command."};
    // The program cannot see when a file was last saved in a foreign editor and waits for the
    // editor to end; ReloadNow is the way to read the captions without closing it.
    case Message::EditorWaiting:
        return {u"Le fichier de libellés est ouvert dans l'éditeur. Fermez-le pour relire les "
                u"libellés.",
                u"The label file is open in the text editor. Close it to read the captions "
                u"again."};
    case Message::ReloadNow:
        return {u"Relire maintenant", u"Reload now"};
    case Message::ExportFailed:
        return {u"L'export n'a pas été fait : %1. Aucun fichier n'a été modifié.",
                u"The export was not made: %1. No file was changed."};
    case Message::NotALogbookFolder:
        return {u"Le dossier %1 n'est pas un dossier de journal : %2.",
                u"The folder %1 is not a logbook folder: %2."};
    // One long literal for each language, with the program's name as %1. Source lines break inside
    // a sentence wherever they get too long, so only "\n" starts a line on screen, and the spaces
    // after it are the indentation. The descriptions begin at column 24 in French and 22 in
    // English. An option added or changed has to be entered in both, as nothing compares the two
    // lists; option names stay untranslated because they are what the user types.
    case Message::CommandLineHelp:
        return {
            u"Utilisation : %1 [DOSSIER] [TÂCHE]\n"
            u"  DOSSIER               le dossier du journal (la fenêtre le crée s'il manque) ;\n"
            u"                        sans lui, le dossier courant\n"
            u"  (sans tâche)          ouvre le journal du dossier dans sa fenêtre\n"
            u"Tâches sans fenêtre (une à la fois ; le dossier doit exister) :\n"
            u"  --export-csv FICHIER  écrit les pages du journal dans FICHIER (CSV, UTF-8) ;\n"
            u"                        - pour la sortie standard ; rien n'est modifié dans le "
            u"dossier\n"
            u"  --export-xlsx FICHIER écrit les pages du journal dans FICHIER (tableur .xlsx)\n"
            u"  --print-pdf FICHIER   écrit en PDF les pages choisies pour l'impression ;\n"
            u"                        rien n'est modifié dans le dossier\n"
            u"    --all               toutes les pages remplies et la ligne du total\n"
            u"    --totals            les pages avec leurs totaux\n"
            u"    --certify           une ligne à signer sur chaque feuille\n"
            u"    --codes             le code de chaque feuille à son pied\n"
            u"    --layout boxes|columns  quatre cadres par feuille, ou une ligne par page\n"
            u"  --page-codes          une ligne par feuille que --print-pdf ferait : feuille,\n"
            u"                        première et dernière page, code (séparés par des "
            u"tabulations)\n"
            u"  --statistics          affiche le nombre de pages et les durées, séparés par "
            u"des tabulations\n"
            u"    --by year|month|field N  par année (défaut), par mois, ou par la valeur du "
            u"champ N (1 à 15)\n"
            u"    --all-logbooks      tous les journaux du dossier ensemble\n"
            u"    --value N           ajoute le maximum, le minimum et la moyenne du champ N "
            u"(et son\n"
            u"                        total quand il a un sens), lu comme le dit Édition > "
            u"Champs\n"
            u"  --list                affiche une ligne par page remplie : son numéro, le "
            u"journal,\n"
            u"                        puis les 15 champs, séparés par des tabulations\n"
            u"  --search TEXTE        les pages qui contiennent TEXTE (comme Rechercher, sans "
            u"accents),\n"
            u"                        sous la même forme ; code de sortie 1 s'il n'y en a "
            u"aucune\n"
            u"    --all-logbooks      tous les journaux du dossier, dans l'ordre de la chaîne\n"
            u"  --import-csv FICHIER  ajoute les lignes de FICHIER dans les pages vides, "
            u"seulement si toutes\n"
            u"                        peuvent entrer ; une copie du journal est faite dans "
            u"BACKUP d'abord\n"
            u"  --import FICHIER    de même pour un CSV ou un carnet de plongées (UDDF, "
            u"Subsurface),\n"
            u"                        reconnu à son contenu\n"
            u"    --columns \"EN-TÊTE=N,…\"  met la colonne de cet en-tête dans le champ N (1 à "
            u"15) ;\n"
            u"                        #K nomme la K-ième colonne\n"
            u"    --leave-out EN-TÊTE,…  laisse ces colonnes de côté (chaque colonne doit être "
            u"placée\n"
            u"                        par son en-tête ou laissée de côté)\n"
            u"    --date-order dmy|mdy|ymd  l'ordre des dates quand elles se lisent dans les "
            u"deux sens\n"
            u"    --duration-unit hm|ms|min|h  durées en heures:minutes, minutes:secondes, "
            u"minutes\n"
            u"                        ou heures décimales\n"
            u"    --keep-duration times|file  la durée gardée quand celle du fichier ne "
            u"correspond pas\n"
            u"                        aux heures\n"
            u"    --no-header         la première ligne est une ligne : colonnes #1, #2…\n"
            u"    --skip-problem-rows  importe les lignes sans problème, liste les autres\n"
            u"  --logbooks            la chaîne des journaux du dossier : rang, nom, pages,\n"
            u"                        numéros dans l'historique et totaux\n"
            u"  --conflicts           liste les versions de ses fichiers venues d'un autre "
            u"ordinateur\n"
            u"                        (copies d'un programme de synchronisation)\n"
            u"  --logbook NOM         la tâche porte sur le journal NOM du dossier, et non sur "
            u"le journal\n"
            u"                        en cours (sans --all-logbooks)\n"
            u"  --version             affiche la version\n"
            u"  --help                affiche cette aide\n",
            u"Usage: %1 [FOLDER] [TASK]\n"
            u"  FOLDER              the logbook's folder (the window makes it when missing);\n"
            u"                      without it, the current folder\n"
            u"  (no task)           opens the folder's logbook in its window\n"
            u"Tasks without a window (one at a time; the folder must exist):\n"
            u"  --export-csv FILE   writes the logbook's entries to FILE (CSV, UTF-8);\n"
            u"                      - for standard output; nothing in the folder is changed\n"
            u"  --export-xlsx FILE  writes the logbook's entries to FILE (.xlsx spreadsheet)\n"
            u"  --print-pdf FILE    writes the entries selected for printing to FILE as PDF;\n"
            u"                      nothing in the folder is changed\n"
            u"    --all             every entry that is not blank, and the total line\n"
            u"    --totals          the pages with their totals\n"
            u"    --certify         a line to sign on every page\n"
            u"    --codes           each page's code at its foot\n"
            u"    --layout boxes|columns  four boxes to a page, or one line per entry\n"
            u"  --page-codes        a line per page --print-pdf would make: page, first and\n"
            u"                      last entry, code (tab-separated)\n"
            u"  --statistics        shows the number of entries and the durations, "
            u"tab-separated\n"
            u"    --by year|month|field N  by year (default), by month, or by the value of "
            u"field N (1 to 15)\n"
            u"    --all-logbooks    every logbook of the folder together\n"
            u"    --value N         adds field N's largest, smallest and average values (and "
            u"its total\n"
            u"                      when it means something), as Edit > Fields reads it\n"
            u"  --list              shows a line per entry that is not blank: its number, the "
            u"logbook,\n"
            u"                      then the 15 fields, tab-separated\n"
            u"  --search TEXT       the entries that hold TEXT (as Find does, accent-blind), "
            u"in the\n"
            u"                      same form; exit code 1 when there is none\n"
            u"    --all-logbooks    every logbook of the folder, in the chain's order\n"
            u"  --import-csv FILE   adds the rows of FILE into the blank entries, only when "
            u"every row\n"
            u"                      can go in; a copy of the logbook is made in BACKUP first\n"
            u"  --import FILE       the same for a CSV file or a dive log (UDDF, Subsurface),\n"
            u"                      told apart by their content\n"
            u"    --columns \"HEADER=N,…\"  puts the column of that header into field N (1 to "
            u"15);\n"
            u"                      #K names the K-th column\n"
            u"    --leave-out HEADER,…  leaves those columns out (every column must be placed "
            u"by\n"
            u"                      its header or left out)\n"
            u"    --date-order dmy|mdy|ymd  the dates' order when they read both ways\n"
            u"    --duration-unit hm|ms|min|h  durations in hours:minutes, minutes:seconds, "
            u"minutes\n"
            u"                      or decimal hours\n"
            u"    --keep-duration times|file  the duration kept where the file's disagrees "
            u"with\n"
            u"                      the times\n"
            u"    --no-header       the first row is a row: the columns are #1, #2 …\n"
            u"    --skip-problem-rows  imports the rows without a problem, lists the others\n"
            u"  --logbooks          the chain of the folder's logbooks: order, name, entries,\n"
            u"                      numbers in the history and totals, tab-separated\n"
            u"  --conflicts         lists another computer's versions of the folder's files\n"
            u"                      (a sync program's conflict copies)\n"
            u"  --logbook NAME      the task works on the logbook NAME of the folder, not on "
            u"the one\n"
            u"                      in use (not with --all-logbooks)\n"
            u"  --version           shows the version\n"
            u"  --help              shows this help\n"};
    // The short texts from here on are clauses meant for the second place of CommandLineMistake,
    // which adds the program's name before them and a pointer to the help after them. They
    // therefore carry no full stop. The offending option is given back as it was typed.
    case Message::CommandLineUnknownOption:
        return {u"option inconnue %1", u"unknown option %1"};
    case Message::CommandLineMissingValue:
        return {u"il manque la valeur de l'option (%1)", u"the option lacks its value (%1)"};
    case Message::CommandLineBadValue:
        return {u"valeur impossible pour l'option (%1) ; --help dit celles qu'elle prend",
                u"the option cannot take that value (%1); --help says the ones it takes"};
    // A complete sentence with its own full stop, unlike the clauses around it. Put into
    // CommandLineMistake it would end in two full stops.
    case Message::CommandLineStandardOutput:
        return {u"Pour écrire sur la sortie standard, donnez - comme fichier.",
                u"To write to standard output, give - as the file."};
    // The argument is the list of the tasks found, already joined into one text. Naming them all
    // helps where a task word was meant as the value of another option.
    case Message::CommandLineManyTasks:
        return {u"une seule tâche à la fois (données : %1)", u"one task at a time (given: %1)"};
    case Message::CommandLineWithoutTask:
        return {u"l'option %1 ne va qu'avec sa tâche", u"the option %1 goes only with its task"};
    case Message::CommandLineNotToOutput:
        return {u"%1 : seule --export-csv écrit sur la sortie standard ; donnez un nom de fichier",
                u"%1: only --export-csv writes to standard output; give a file name"};
    // Tells a difference in behaviour: a window may create the folder, a task run from the command
    // line may not. A mistyped path in a script then gives this error and not a new empty folder.
    case Message::FolderMissing:
        return {u"Le dossier %1 n'existe pas. Seule la fenêtre crée un dossier qui manque ; les "
                u"tâches sans fenêtre n'en créent aucun.",
                u"The folder %1 does not exist. Only the window makes a missing folder; the tasks "
                u"without a window make none."};
    case Message::CommandLineFolders:
        return {u"un seul dossier à la fois (donnés : %1)", u"one folder at a time (given: %1)"};
    case Message::CommandLineMistake:
        // The place %1 occurs twice and both are filled with the program's name, since one
        // argument replaces each occurrence of its number. The result has the form "name: unknown
        // option --foo. See name --help."
        return {u"%1 : %2. Voir %1 --help.", u"%1: %2. See %1 --help."};
    case Message::StatsYear:
        return {u"Année", u"Year"};
    case Message::StatsMonth:
        return {u"Mois", u"Month"};
    // The argument is the name of a field and the rest tells which figure of it the column holds.
    // The spacing before the colon differs between the languages, so the two parts cannot be
    // joined outside this text.
    case Message::StatsValueSum:
        return {u"%1 : total", u"%1: total"};
    case Message::StatsValueLargest:
        return {u"%1 : maximum", u"%1: largest"};
    case Message::StatsValueSmallest:
        return {u"%1 : minimum", u"%1: smallest"};
    case Message::StatsValueAverage:
        return {u"%1 : moyenne", u"%1: average"};
    case Message::NotCounted:
        return {u"%1 non comptés", u"%1 not counted"};
    // The first number belongs to the page, the second adds up all pages so far. With 2 on the
    // first page and 1 on the second, the second page shows 1 and 3. This text has no singular
    // form, so French keeps the plural for 1 as well.
    case Message::PrintNotCounted:
        return {u"%1 non comptés sur cette page, %2 jusqu'ici",
                u"%1 not counted on this page, %2 to date"};
    case Message::StatsValueNotRead:
        return {u"%1 : non comptés", u"%1: not counted"};
    case Message::StatsEntries:
        return {u"Pages", u"Entries"};
    case Message::StatsDuration:
        return {u"Durée", u"Duration"};
    // The groups for entries without a date or with an empty field have names in brackets, which
    // sets them apart from a real value that someone could have typed.
    case Message::StatsNoDate:
        return {u"(sans date)", u"(no date)"};
    case Message::StatsEmpty:
        return {u"(vide)", u"(empty)"};
    case Message::MenuExportXlsx:
        return {u"Exporter en tab&leur (.xlsx)…", u"Export as &spreadsheet (.xlsx)…"};
    case Message::MenuImportCsv:
        return {u"&Importer…", u"&Import…"};
    // The limit is given in megabytes as a finished number, so the caller has to divide before
    // passing it. It is checked against the file as a whole, which is why no row is named.
    case Message::ImportTooLarge:
        return {u"Le fichier %1 est trop grand pour être le CSV d'un journal (au plus %2 Mo). "
                u"Rien n'a été importé.",
                u"The file %1 is too large to be a logbook's CSV (at most %2 MB). Nothing was "
                u"imported."};
    case Message::ImportNotText:
        return {u"Le fichier %1 n'est pas un fichier texte (CSV). Rien n'a été importé.",
                u"The file %1 is not a text file (CSV). Nothing was imported."};
    // The row named is where the quote opens, not where the reading stopped. An unclosed quote
    // swallows everything up to the end of the file, so the end would tell the reader nothing
    // about where to look.
    case Message::ImportUnclosedQuote:
        return {u"Dans %1, un guillemet ouvert à la ligne %2 n'est jamais fermé. Rien n'a été "
                u"importé.",
                u"In %1, a quote opened on row %2 is never closed. Nothing was imported."};
    // In the import messages the file is %1 even where the sentence starts with the row, as it
    // does here with %2. Keeping that order of arguments makes the messages interchangeable where
    // a fault of the file is reported.
    case Message::ImportTooManyColumns:
        return {u"La ligne %2 de %1 a plus de %3 colonnes : ce n'est pas le CSV d'un journal. "
                u"Rien n'a été importé.",
                u"Row %2 of %1 has more than %3 columns: this is not a logbook's CSV. Nothing was "
                u"imported."};
    // The example in %2 is meant to be a header of the export, so the text can show a row that is
    // certain to be recognised. It is an argument because the column names follow the captions and
    // the language.
    case Message::ImportNoHeader:
        return {u"La première ligne de %1 ne nomme aucune colonne du journal. Attendu : une "
                u"ligne d'en-tête comme celle de l'export CSV, par exemple « %2 ». Rien n'a été "
                u"importé.",
                u"The first row of %1 names none of the logbook's columns. Expected: a header "
                u"row like the CSV export's, such as \"%2\". Nothing was imported."};
    case Message::ImportNoRows:
        return {u"Le fichier %1 ne contient aucune ligne à importer sous son en-tête.",
                u"The file %1 holds no row to import below its header."};
    // Compares the rows with the blank entries left: 30 rows do not fit in 25 blanks, and then
    // none goes in. The advice points to the next logbook; taking only what fits is a separate
    // choice, worded in ImportWhatFits.
    case Message::ImportDoesNotFit:
        return {u"%1 lignes ne tiennent pas dans les %2 pages vides qui restent dans le journal. "
                u"Rien n'a été importé : commencez le journal suivant (Fichier > Nouveau "
                u"journal) et importez-y le fichier.",
                u"%1 rows do not fit in the %2 blank entries left in the logbook. Nothing was "
                u"imported: start the next logbook (File > New logbook) and import the file "
                u"into it."};
    case Message::ImportNothingFits:
        return {u"Aucune ligne du fichier ne peut entrer dans le journal. Rien n'a été importé.",
                u"None of the file's rows can go into the logbook. Nothing was imported."};
    // The second argument is a ready-made list or range of entry numbers, not a count. SingularOf
    // has the form for one row, where "entry" must be in the singular too.
    case Message::ImportSummary:
        return {u"%1 lignes vont dans les pages vides %2.",
                u"%1 rows go into the blank entries %2."};
    case Message::ImportProblems:
        return {u"Ces lignes ne peuvent pas entrer et sont laissées de côté :",
                u"These rows cannot go in and are left out:"};
    case Message::ImportWarnings:
        return {u"Ces valeurs entrent telles que les fichiers le permettent :",
                u"These values go in as the files allow:"};
    // A line of the report is put together in two steps: a reason ending in "Why" is filled first,
    // then it goes into %3 here or into %2 of ImportRowLine. The reasons are therefore lower-case
    // clauses without a full stop. A row of 5 with a bad time reads: row 5, Start: "25:00" is not
    // a time.
    case Message::ImportCellLine:
        return {u"ligne %1, %2 : %3", u"row %1, %2: %3"};
    case Message::ImportRowLine:
        return {u"ligne %1 : %2", u"row %1: %2"};
    // Closes a list that was cut short. The number is what was left out and not the total: with 50
    // problems of which 20 are listed, it is 30.
    case Message::ImportMore:
        return {u"… et %1 de plus", u"… and %1 more"};
    case Message::ImportTooLongWhy:
        return {u"%1 caractères, un champ en contient au plus %2",
                u"%1 characters, a field holds at most %2"};
    case Message::ImportUnencodableWhy:
        return {u"le caractère « %1 » (%2) ne peut pas être enregistré",
                u"the character \"%1\" (%2) cannot be stored"};
    // A warning, not a refusal: the field can hold the text, but the box on the form shows fewer
    // characters. ImportTooLongWhy is the refusal, for a text longer than the field itself.
    case Message::ImportLongerThanBoxWhy:
        return {u"%1 caractères, plus que les %2 de sa case",
                u"%1 characters, more than the %2 of its box"};
    case Message::ImportNotATimeWhy:
        return {u"« %1 » n'est pas une heure", u"\"%1\" is not a time"};
    // Only 0 and 1 are read as a flag. Any other text leaves the entry unselected, and the row is
    // still imported.
    case Message::ImportNotAFlagWhy:
        return {u"« %1 » n'est ni 0 ni 1 : la page n'est pas choisie pour l'impression",
                u"\"%1\" is neither 0 nor 1: the entry is not selected for printing"};
    case Message::ImportExtraCellsWhy:
        return {u"les cellules au-delà des colonnes de l'en-tête sont laissées de côté",
                u"the cells past the header's columns are left out"};
    case Message::ImportUnknownColumnWhy:
        return {u"colonne inconnue, laissée de côté", u"unknown column, left out"};
    case Message::ImportDuplicateColumnWhy:
        return {u"colonne en double, laissée de côté", u"column given twice, left out"};
    // Used when the file brings entry numbers that can be kept, as in an export read back. The
    // next three messages give the conditions by their failures: each number lies from 1 to 400,
    // none occurs twice, and each entry aimed at is blank. One row that breaks a condition means
    // that the numbers of the whole file are not used.
    case Message::ImportSummaryOwnNumbers:
        return {u"%1 lignes retournent à leurs propres numéros de page %2.",
                u"%1 rows go back to their own entry numbers %2."};
    case Message::ImportNumbersUnreadable:
        return {u"Les numéros de page du fichier ne sont pas repris : celui de la ligne %1 "
                u"n'est pas un numéro de 1 à 400.",
                u"The file's entry numbers are not used: the one of row %1 is not a number "
                u"from 1 to 400."};
    // The row named is the second one with that number, since the first took it rightly. Which
    // entry it is can be read from the row itself.
    case Message::ImportNumbersRepeated:
        return {u"Les numéros de page du fichier ne sont pas repris : celui de la ligne %1 "
                u"est déjà pris par une ligne précédente.",
                u"The file's entry numbers are not used: the one of row %1 is taken by an "
                u"earlier row."};
    case Message::ImportNumbersNotBlank:
        return {u"Les numéros de page du fichier ne sont pas repris : la page %1 n'est pas vide.",
                u"The file's entry numbers are not used: entry %1 is not blank."};
    case Message::ImportDayFirst:
        return {u"jour en premier", u"day first"};
    case Message::ImportMonthFirst:
        return {u"mois en premier", u"month first"};
    case Message::ImportYearFirst:
        return {u"année en premier", u"year first"};
    // The first argument is one of ImportDayFirst, ImportMonthFirst or ImportYearFirst, which is
    // why those are lower case. The other two show one date before and after reading; with the day
    // first, 03/04/2024 is the 3rd of April and with the month first it is the 4th of March.
    case Message::ImportDatesRead:
        return {u"Dates lues %1 : %2 → %3.", u"Dates read %1: %2 → %3."};
    // A date such as 25/03 can only be day first and 03/25 only month first, so a file with both
    // follows no single order. The dates that do not fit the order chosen stay as text, which
    // keeps their wording instead of turning them into a wrong day.
    case Message::ImportDatesConflict:
        return {u"Certaines dates du fichier sont écrites jour en premier, d'autres mois en "
                u"premier : celles qui ne se lisent pas dans l'ordre choisi restent du texte.",
                u"Some dates of the file are written day first, others month first: those "
                u"that do not read in the order chosen stay text."};
    // Both readings are possible when day and month are at most 12 in every date of the file, as
    // in 03/04. There is nothing in the file that could settle it, so the user has to.
    // ImportDateOrderNeeded says the same for the command line and names the option.
    case Message::ImportDatesUncertain:
        return {u"Chaque date du fichier se lit dans les deux ordres : vérifiez l'ordre choisi.",
                u"Every date of the file reads both ways: check the order chosen."};
    case Message::ImportUnitHoursMinutes:
        return {u"heures:minutes", u"hours:minutes"};
    case Message::ImportUnitMinutesSeconds:
        return {u"minutes:secondes", u"minutes:seconds"};
    case Message::ImportUnitMinutes:
        return {u"minutes", u"minutes"};
    // The example uses the decimal sign of its language, a comma in French and a point in English.
    // Half an hour is 30 minutes, so 1.5 hours are 1:30 and not 1:50.
    case Message::ImportUnitDecimalHours:
        return {u"heures décimales (1,5 = 1:30)", u"decimal hours (1.5 = 1:30)"};
    case Message::ImportDurationsRead:
        return {u"Durées lues en %1.", u"Durations read as %1."};
    // The argument is a name for the character and not the character itself, which would be
    // invisible or would disturb the line. The text gives a likely cause in brackets, as such
    // characters tend to appear when bytes are read in the wrong encoding.
    case Message::ImportControlWhy:
        return {u"caractère de contrôle %1 (le fichier vient sans doute d'une autre page de "
                u"codes)",
                u"control character %1 (the file was probably written in another code page)"};
    case Message::ImportNotADurationWhy:
        return {u"« %1 » n'est pas une durée dans l'unité choisie",
                u"\"%1\" is not a duration in the unit chosen"};
    case Message::ImportNotesOverflowWhy:
        return {u"les lignes de notes ne suffisent pas : « %1 » n'y tient pas",
                u"the note lines are not enough: \"%1\" does not fit"};
    // The logbook is %1 and the entry %2, while both languages mention the entry first.
    // ImportDuplicateKeptWhy takes the same two in the same order, for a row that is imported in
    // spite of being a repeat.
    case Message::ImportDuplicateWhy:
        return {u"répète la page %2 du journal %1", u"repeats entry %2 of the logbook %1"};
    case Message::ImportNotADateWhy:
        return {u"« %1 » n'est pas une date : gardé tel quel",
                u"\"%1\" is not a date: kept as written"};
    case Message::ImportLineBreakWhy:
        return {u"les retours à la ligne deviennent des espaces (une seule ligne)",
                u"line breaks become spaces (one line)"};
    case Message::ImportTimeIntoNotesWhy:
        return {u"« %1 » n'est pas une heure : gardé dans une ligne de notes",
                u"\"%1\" is not a time: kept in a note line"};
    // The first value is the file's duration and the second the one worked out from the times. A
    // file that says 1:30 for 10:00 to 11:15 gives "1:30 disagrees with the times (1:15)". The
    // companion text below takes the same arguments and differs only in which of the two is kept.
    case Message::ImportDisagreesKeptTimesWhy:
        return {u"la durée %1 ne correspond pas aux heures (%2) : celle des heures est gardée",
                u"the duration %1 disagrees with the times (%2): the times' is kept"};
    case Message::ImportDisagreesKeptFileWhy:
        return {u"la durée %1 ne correspond pas aux heures (%2) : celle du fichier est gardée",
                u"the duration %1 disagrees with the times (%2): the file's is kept"};
    case Message::ImportDuplicateKeptWhy:
        return {u"répète la page %2 du journal %1 : importée quand même",
                u"repeats entry %2 of the logbook %1: imported all the same"};
    // Such a row is neither an error nor an import, so the counts of rows read and rows imported
    // can differ by the number of these.
    case Message::ImportNothingToImportWhy:
        return {u"rien à mettre dans une page : la ligne n'est pas comptée",
                u"nothing to put into an entry: the row is not counted"};
    case Message::ImportDialogTitle:
        return {u"Importer %1", u"Import %1"};
    // States two promises: nothing is written before the button is pressed, and Undo takes the
    // import back as one step. A change to the import that breaks either of them makes this text
    // wrong.
    case Message::ImportDialogExplanation:
        return {u"Choisissez au-dessus de chaque colonne le champ où elle va. Rien n'est écrit "
                u"avant Importer ; une copie du journal est d'abord faite dans BACKUP, et "
                u"Édition > Annuler reprend l'importation en entier.",
                u"Choose above each column the field it goes into. Nothing is written before "
                u"Import; a copy of the logbook is made in BACKUP first, and Edit > Undo takes "
                u"the whole import back."};
    case Message::ImportLeaveOut:
        return {u"(laissée de côté)", u"(left out)"};
    case Message::ImportDateOrderCaption:
        return {u"Ordre des dates :", u"Date order:"};
    case Message::ImportDurationUnitCaption:
        return {u"Durées en :", u"Durations in:"};
    case Message::ImportKeepFileDurations:
        return {u"Garder la durée du fichier quand elle ne correspond pas aux heures",
                u"Keep the file's duration where it disagrees with the times"};
    case Message::ImportKeepDuplicates:
        return {u"Importer aussi les lignes déjà dans les journaux",
                u"Import the rows already in the logbooks too"};
    case Message::ImportTimesIntoNotes:
        return {u"Garder dans une ligne de notes les heures qui ne se lisent pas",
                u"Keep times that do not read in a note line"};
    case Message::ImportButton:
        return {u"Importer", u"Import"};
    // For the command line, where there is no window in which to place a column. Each column must
    // be dealt with openly, so that a misspelt header is noticed and its values are not lost in
    // silence.
    case Message::ImportColumnNotPlaced:
        return {u"La colonne « %1 » ne va dans aucun champ : placez-la avec --columns ou "
                u"laissez-la de côté avec --leave-out.",
                u"The column \"%1\" goes into no field: place it with --columns or leave it "
                u"out with --leave-out."};
    case Message::ImportNoSuchColumn:
        return {u"Le fichier n'a pas de colonne « %1 ».", u"The file has no column \"%1\"."};
    case Message::ImportAllDuplicates:
        return {u"Chaque ligne du fichier est déjà dans les journaux du dossier : rien à importer.",
                u"Every row of the file is already in the folder's logbooks: nothing to import."};
    // The example date comes in %1 and the three answers are the values the option accepts,
    // spelled as typed. They are the same in both languages and must not be translated.
    case Message::ImportDateOrderNeeded:
        return {u"Chaque date se lit dans les deux ordres (%1) : dites lequel avec --date-order "
                u"dmy, mdy ou ymd.",
                u"Every date reads both ways (%1): say which with --date-order dmy, mdy or ymd."};
    // The count is of rows and not of minutes. The two words to choose from, times and file,
    // correspond to ImportDisagreesKeptTimesWhy and ImportDisagreesKeptFileWhy, which report the
    // result row by row.
    case Message::ImportDisagreementsNeed:
        return {u"%1 lignes ont une durée qui ne correspond pas à leurs heures : dites "
                u"laquelle garder avec --keep-duration times ou file.",
                u"%1 rows have a duration that disagrees with their times: say which to keep "
                u"with --keep-duration times or file."};
    case Message::ImportFailed:
        return {u"L'importation n'a pas été faite : %1. Le journal est tel qu'il était.",
                u"The import was not made: %1. The logbook is as it was."};
    // Part of the rows may be in the logbook at this point, so the text points to Undo.
    // CommandLineImportStopped covers the same state without a window: there it names the copy,
    // since no menu is at hand.
    case Message::ImportStopped:
        return {u"L'importation s'est arrêtée : %1. Édition > Annuler reprend ce qui a été "
                u"écrit.",
                u"The import stopped: %1. Edit > Undo takes back what was written."};
    // The plan of an import is made first and written later, and the entry was blank when the plan
    // was made. Text found there at the time of writing belongs to someone, so the whole import is
    // given up and not just this row.
    case Message::ImportNotBlank:
        return {u"La page %1 n'est plus vide : rien n'a été importé.",
                u"Entry %1 is no longer blank: nothing was imported."};
    case Message::ImportDone:
        return {u"%1 lignes importées dans les pages %2.", u"%1 rows imported into entries %2."};
    case Message::ImportRefusedAll:
        return {u"Rien n'a été importé : chaque ligne doit pouvoir entrer. Corrigez le fichier, "
                u"ou laissez ces lignes de côté avec --skip-problem-rows (ou depuis la fenêtre).",
                u"Nothing was imported: every row must be able to go in. Mend the file, or "
                u"leave those rows out with --skip-problem-rows (or from the window)."};
    // Joins two column names where one column holds both parts, so that a problem with a value
    // like "2024-05-01 10:30" can name both fields it fills.
    case Message::ImportDateAndStart:
        return {u"%1 et %2 (date et heure)", u"%1 and %2 (date and time)"};
    case Message::PrintCertifyStatement:
        return {u"Je certifie que les pages de cette feuille sont exactes.",
                u"I certify that the entries on this page are true."};
    case Message::PrintCertifyName:
        return {u"Nom", u"Name"};
    case Message::PrintCertifySignature:
        return {u"Signature", u"Signature"};
    case Message::PrintCertifyDate:
        return {u"Date", u"Date"};
    // The code stands at the foot of a sheet, so the text is short and ends with the code itself
    // and no full stop, which could be taken for a part of it.
    case Message::PrintPageCode:
        return {u"Code de la feuille : %1", u"Page code: %1"};
    case Message::MenuPrintCertify:
        return {u"Avec une ligne de &certification", u"With a &certification line"};
    case Message::MenuPrintCodes:
        return {u"Avec les codes des &feuilles", u"With page &codes"};
    case Message::CertifyNameTitle:
        return {u"Ligne de certification", u"Certification line"};
    case Message::CertifyNameExplanation:
        return {u"Le nom imprimé sur la ligne à signer de chaque feuille (gardé pour ce dossier ; "
                u"vide : une ligne à remplir à la main).",
                u"The name printed on the line to sign on every page (kept for this folder; "
                u"empty: a line to fill in by hand)."};
    // The logbook %1 occurs twice and its missing predecessor is %2. The text tells how the gap is
    // treated: the logbook is put at the head of the order and is not left out.
    case Message::ChainFollowsGone:
        return {u"Dans l'ordre des journaux, %1 suit %2, qui n'est plus dans le dossier : %1 "
                u"vient en tête.",
                u"In the order of the logbooks, %1 follows %2, which is no longer in the "
                u"folder: %1 comes first."};
    // Here %1 is a list of at least two names, as the verb is in the plural and has no other form.
    // The same holds for the lists in ChainManyFirsts.
    case Message::ChainTwoFollow:
        return {u"Dans l'ordre des journaux, %1 suivent tous %2 : ils viennent l'un après "
                u"l'autre dans l'ordre habituel.",
                u"In the order of the logbooks, %1 all follow %2: they come one after the other "
                u"in the usual order."};
    case Message::ChainManyFirsts:
        return {u"Dans l'ordre des journaux, %1 viennent tous en tête : l'un après l'autre, "
                u"dans l'ordre habituel.",
                u"In the order of the logbooks, %1 all come first: one after the other, in the "
                u"usual order."};
    // A loop has no first logbook: if A follows B and B follows A, neither can be placed by the
    // order given. They are put after the rest in their usual order, so they still appear and are
    // counted.
    case Message::ChainLoop:
        return {u"L'ordre des journaux tourne en rond entre %1 : ils viennent à la fin, dans "
                u"l'ordre habituel.",
                u"The order of the logbooks goes round in a loop between %1: they come at the "
                u"end, in the usual order."};
    // Gives two numbers for one entry, its place in the logbook and its place in the whole
    // history. If the logbooks before it hold 350 used entries, a logbook's fifth used entry has
    // the number 355.
    case Message::NameEntryInHistory:
        return {u"Page %1 sur %2, n° %3 de l'historique",
                u"Entry %1 of %2, number %3 in the history"};
    case Message::MenuChain:
        return {u"Jo&urnaux du dossier…", u"Lo&gbooks of the folder…"};
    case Message::ChainTitle:
        return {u"Journaux du dossier", u"Logbooks of the folder"};
    // The numbers shown are recalculated with each move, while the stored order stays as it is
    // until the button is pressed. Closing without it gives up the moves, and the text has to make
    // that plain as the window already shows the new numbers.
    case Message::ChainExplanation:
        return {u"Les journaux du dossier dans l'ordre de leur histoire. Déplacez-en un vers le "
                u"haut ou le bas : les numéros qui suivent sont recomptés ici ; l'ordre n'est "
                u"gardé qu'avec Garder l'ordre (Vantorix.INI, copié d'abord dans BACKUP).",
                u"The folder's logbooks in the order of their history. Move one up or down: the "
                u"numbers that follow are counted again here; the order is kept only with Keep "
                u"the order (Vantorix.INI, copied into BACKUP first)."};
    // Eight titles with "|" between them, for the window. ChainHeader gives the command line's
    // table, also eight titles but with tabs, with a grand total and without the dates. The two
    // are not interchangeable, and each has to match its own rows.
    case Message::ChainColumns:
        return {u"Rang|Journal|Pages remplies|Premier n°|Dernier n°|Dates|Report|Total",
                u"Order|Logbook|Entries used|First no.|Last no.|Dates|Carried|Total"};
    case Message::ChainUp:
        return {u"Vers le &haut", u"Move &up"};
    case Message::ChainDown:
        return {u"Vers le &bas", u"Move &down"};
    case Message::ChainKeep:
        return {u"&Garder l'ordre", u"&Keep the order"};
    case Message::PrintHistoryHeading:
        return {u"N° dans l'historique", u"No. in the history"};
    case Message::TitleWithNumber:
        return {u"%1 (n° %2)", u"%1 (no. %2)"};
    // The titles are parted by "\t" so that the first line has the same form as the lines of
    // values below it and a spreadsheet or script can split them alike. A title may contain spaces
    // but no tab.
    case Message::ChainHeader:
        return {u"Rang\tJournal\tPages remplies\tPremier numéro\tDernier numéro\tReport\t"
                u"Total\tTotal général",
                u"Order\tLogbook\tEntries used\tFirst number\tLast number\tCarried\tTotal\t"
                u"Grand total"};
    case Message::PrintNumberHeading:
        return {u"N°", u"No."};
    case Message::MenuPrintColumns:
        return {u"Une &ligne par page", u"&One line per entry"};
    case Message::CertifyNameCaption:
        return {u"Nom", u"Name"};
    // Same date and time alone do not make a duplicate here: both dives go in, and the text only
    // draws attention to it. The number in %1 is that of the other dive.
    case Message::ImportSameStartWhy:
        return {u"même date et même heure que la plongée %1 : les deux sont importées",
                u"the same date and time as dive %1: both are imported"};
    case Message::ImportWhatFits:
        return {u"Importer seulement ce qui tient dans les %1 pages vides",
                u"Import only what fits in the %1 blank entries"};
    // Importing the same file again into the next logbook works because rows already present in
    // the folder's logbooks are recognised. With 40 rows and 25 blanks, 15 are left, and the
    // second run skips the 25 and takes the 15. SingularOf holds the form for one row.
    case Message::ImportLeftForLater:
        return {u"%1 lignes ne tiennent plus dans ce journal : elles ne sont pas importées "
                u"(importez le fichier à nouveau dans le journal suivant : celles déjà importées "
                u"y seront reconnues comme des doublons).",
                u"%1 rows no longer fit in this logbook: they are not imported (import the file "
                u"again into the next logbook: those already imported will be recognised there "
                u"as duplicates)."};
    case Message::ImportNoHeaderBox:
        return {u"Le fichier n'a pas de ligne d'en-tête (ses colonnes sont #1, #2…)",
                u"The file has no header row (its columns are #1, #2…)"};
    case Message::ImportLocked:
        return {u"Le journal du dossier %1 est ouvert dans une fenêtre de Vantorix : importez "
                u"depuis cette fenêtre (Fichier > Importer un CSV…) ou fermez-la. Rien n'a été "
                u"importé.",
                u"The logbook of the folder %1 is open in a Vantorix window: import from that "
                u"window (File > Import CSV…) or close it. Nothing was imported."};
    // The lock is held by another import and not by a window, so the advice is to wait; a window
    // would have to be closed by the user. The two cases need different texts for that reason.
    case Message::ImportBusy:
        return {u"Une autre importation en ligne de commande écrit en ce moment dans le journal "
                u"du dossier %1 : attendez qu'elle se termine. Rien n'a été importé.",
                u"Another command-line import is writing the logbook of the folder %1 right "
                u"now: wait until it ends. Nothing was imported."};
    case Message::CommandLineLockNotAFile:
        return {u"Le verrou du dossier ne peut pas être posé : %2. Supprimez %1 pour que le "
                u"journal puisse à nouveau être modifié. Rien n'a été importé.",
                u"The folder's lock cannot be taken: %2. Remove %1 so that the logbook can be "
                u"changed again. Nothing was imported."};
    // Unlike LockedElsewhere this is no question, because a task without a window has nobody to
    // ask. The folder is %1 here and the computer %2, whereas in LockedElsewhere the computer is
    // %1.
    case Message::CommandLineLockedElsewhere:
        return {u"Le journal du dossier %1 semble ouvert sur l'ordinateur « %2 » (un dossier "
                u"synchronisé ou copié). Fermez-le là-bas, ou ouvrez-le ici dans une fenêtre, qui "
                u"vous demandera s'il faut le reprendre. Rien n'a été importé.",
                u"The logbook of the folder %1 seems to be open on the computer \"%2\" (a synced "
                u"or copied folder). Close it there, or open it here in a window, which will ask "
                u"whether to take it over. Nothing was imported."};
    // "May have been written" is meant literally: at this point it is not known how many rows are
    // in the files. The copy named in %2 was made before the first of them and is what can be
    // relied on.
    case Message::CommandLineImportStopped:
        return {u"L'importation s'est arrêtée : %1. Une partie des lignes a pu être écrite ; la "
                u"copie %2 garde le journal tel qu'il était avant l'importation.",
                u"The import stopped: %1. Some of the rows may have been written; the copy %2 "
                u"holds the logbook as it was before the import."};
    case Message::CommandLineImportReadOnly:
        return {u"Le journal du dossier %1 ne peut pas être modifié (lecture seule). Rien n'a "
                u"été importé.",
                u"The logbook of the folder %1 cannot be changed (read-only). Nothing was "
                u"imported."};
    case Message::MenuStatistics:
        return {u"S&tatistiques…", u"S&tatistics…"};
    case Message::StatsTitle:
        return {u"Statistiques de %1 — Vantorix", u"Statistics of %1 — Vantorix"};
    case Message::StatsGroupBy:
        return {u"&Grouper par :", u"&Group by:"};
    case Message::StatsAllLogbooks:
        return {u"&Tous les journaux du dossier", u"&All the logbooks of the folder"};
    case Message::StatsChartHours:
        return {u"Durée (heures)", u"Duration (hours)"};
    case Message::StatsChartEntries:
        return {u"Nombre de pages", u"Number of entries"};
    case Message::StatsCopy:
        return {u"&Copier", u"&Copy"};
    case Message::StatsSaveChart:
        return {u"&Enregistrer le graphique…", u"&Save the chart…"};
    // Says that the chart is cut off while the table is not. With 60 groups and room for 40 it
    // reads "the first 40 of 60 groups".
    case Message::StatsChartPart:
        return {u"les %1 premiers groupes sur %2", u"the first %1 of %2 groups"};
    case Message::NameMenuBar:
        return {u"Barre de menus", u"Menu bar"};
    case Message::NameClearFilter:
        return {u"Effacer le filtre", u"Clear the filter"};
    case Message::NameStatisticsSplitter:
        return {u"Séparation du tableau et du graphique", u"Divider between table and chart"};
    case Message::StatsChartValue:
        return {u"Valeur du graphique", u"Chart value"};
    case Message::DescribeStatisticsChart:
        return {u"Graphique en barres ; le tableau à côté donne les mêmes nombres, groupe par "
                u"groupe.",
                u"Bar chart; the table beside it gives the same numbers, group by group."};
    // A cell that holds text adds nothing to a spreadsheet's sum, so a sum formula would come out
    // lower than the total of the logbook. The note explains why the cell has a fixed value where
    // a reader expects a formula.
    case Message::XlsxTotalNote:
        return {u"Certaines durées ne sont pas des heures HH:MM (elles restent du texte) : ce "
                u"total est celui du journal, pas une somme de la colonne.",
                u"Some durations are not HH:MM times (they stay text): this total is the "
                u"logbook's Total, not a sum of the column."};
    // The folder is %1 and the day's copy %2, though the copy is mentioned first. Undo puts back
    // remembered contents, which is right only if nothing else wrote in between. Once something
    // did, the older steps no longer fit either, and that is why the whole history is dropped and
    // not just this step.
    case Message::ChangedOutside:
        return {u"Le journal a été modifié en dehors du programme depuis cette modification : "
                u"l'annulation l'aurait écrasé, elle n'a donc rien écrit. L'historique des "
                u"modifications repart de zéro. Le journal tel qu'il était ce matin est dans la "
                u"copie du jour (%2) ; les autres copies sont dans le dossier %1.",
                u"The logbook was changed outside the program since that change: undoing it "
                u"would have written over that, so nothing was written. The history of changes "
                u"starts afresh. The logbook as it was this morning is in the day's copy (%2); "
                u"the other copies are in the folder %1."};
    // The names of changes from here to ChangeOfSomeKind open a sentence, as in "%1 did not
    // finish", so they start with a capital and have no full stop. In French each is a feminine
    // singular noun, because the sentences they go into say "terminée", "commencée" and
    // "Refaites-la". A new name with a masculine noun would break the agreement.
    case Message::ChangeDelete:
        return {u"La suppression d'une page", u"The delete of an entry"};
    case Message::ChangeDateOrder:
        return {u"La mise en ordre des dates", u"Putting the entries in date order"};
    case Message::ChangeInsert:
        return {u"L'insertion d'une page vide", u"The insertion of a blank entry"};
    case Message::ChangeImport:
        return {u"L'importation", u"The import"};
    case Message::ChangeRestoreCopy:
        return {u"La restauration d'une copie", u"The restore of a copy"};
    case Message::ChangeUndo:
        return {u"Une annulation", u"An undo"};
    case Message::ChangeOfSomeKind:
        return {u"Une modification", u"A change"};
    // The first argument is one of the names of changes above and the second the copy used. The
    // change is undone rather than completed, since the files alone do not tell how it was meant
    // to go on, and so the user is told to do it again.
    case Message::JournalPutBack:
        return {u"%1 ne s'est pas terminée (le programme a été arrêté pendant qu'il écrivait) : "
                u"le journal a été remis tel qu'il était avant, depuis la copie %2. Refaites-la "
                u"si vous le souhaitez.",
                u"%1 did not finish (the program was ended while it wrote): the logbook has "
                u"been put back as it was before, from the copy %2. Do it again if you wish."};
    // Here even putting the logbook back failed. The files may be in a mixed state, so nothing
    // more is written to them. The cause is %2 and the copy %3, whereas in JournalPutBack the copy
    // is %2.
    case Message::JournalNotPutBack:
        return {u"%1 ne s'est pas terminée, et le journal n'a pas pu être remis tel qu'il était "
                u"avant (%2) : il est ouvert en lecture seule. La copie %3 le contient tel qu'il "
                u"était avant.",
                u"%1 did not finish, and the logbook could not be put back as it was before "
                u"(%2): it is open read-only. The copy %3 holds it as it was before."};
    // Takes four arguments, the most that MessageText fills: the change, the computer, the file
    // describing the change and the copy. The sentence shows the copy, %4, before the file, %3.
    // Repair is left to the computer that began the change, as its program may still be at work
    // while a synced folder shows only part of the files.
    case Message::JournalElsewhere:
        return {u"%1, commencée sur l'ordinateur %2, ne s'est pas terminée : c'est cet "
                u"ordinateur qui remettra le journal tel qu'il était quand il ouvrira ce "
                u"dossier. D'ici là, le journal est ouvert en lecture seule. La copie %4 le "
                u"contient tel qu'il était avant ; %3 décrit la modification inachevée.",
                u"%1, begun on the computer %2, did not finish: that computer puts the logbook "
                u"back as it was when it opens this folder. Until then the logbook is open "
                u"read-only. The copy %4 holds it as it was before; %3 describes the unfinished "
                u"change."};
    // Without a readable description it is not known what was changed or which copy belongs to it,
    // so no copy is picked on a guess. The text points to the folder of copies and leaves the
    // choice to the user.
    case Message::JournalUnreadable:
        return {u"Le fichier %1 devrait décrire une modification inachevée du journal, mais il "
                u"ne se lit pas (%2) : rien n'est remis en place et le journal est ouvert en "
                u"lecture seule. Les copies du dossier BACKUP le contiennent tel qu'il était.",
                u"The file %1 should describe an unfinished change of the logbook, but it does "
                u"not read (%2): nothing is put back and the logbook is open read-only. The "
                u"copies in the folder BACKUP hold it as it was."};
    // The file that describes a change works as a sign that it is unfinished. If it stays behind
    // after a change that did finish, the next start takes the change for a broken one and undoes
    // it, hence the urgent wording.
    case Message::JournalNotRemoved:
        return {u"La modification est faite, mais le fichier %1 qui la décrivait n'a pas pu "
                u"être supprimé (%2) : supprimez-le avant le prochain lancement, sinon la "
                u"modification sera défaite.",
                u"The change is done, but the file %1 that described it could not be removed "
                u"(%2): remove it before the next start, or the change will be taken back."};
    // The reverse of JournalNotRemoved: the logbook has already been put back, and the file that
    // stays would have it put back again. New entries would be lost that way, so writing stays
    // barred until the file is gone.
    case Message::JournalStays:
        return {u"Le journal a été remis tel qu'il était, mais le fichier %1 qui décrivait la "
                u"modification inachevée n'a pas pu être supprimé (%2) : le journal reste en "
                u"lecture seule jusqu'à ce que vous le supprimiez.",
                u"The logbook has been put back as it was, but the file %1 that described the "
                u"unfinished change could not be removed (%2): the logbook stays read-only "
                u"until you remove it."};
    // The logbook is %1 and the folder %2. The remark in brackets is there because a conflict copy
    // looks like a logbook in the folder and its name could well be tried.
    case Message::NoSuchLogbook:
        return {u"Le dossier %2 n'a pas de journal nommé « %1 » (une copie d'un autre "
                u"ordinateur n'en est pas un).",
                u"The folder %2 has no logbook named \"%1\" (another computer's copy is none)."};
    // The arguments are the open logbook, the label file that was changed and the name it held
    // before. The next message takes a different order, with the label file first, so the lists of
    // arguments cannot be passed from one to the other.
    case Message::LanguageKeptLogbook:
        return {u"Le journal %1 reste ouvert dans l'autre langue : la ligne 1 de %2, qui "
                u"nommait %3, le nomme désormais.",
                u"The logbook %1 stays open in the other language: line 1 of %2, which named "
                u"%3, names it from now on."};
    case Message::LanguageWhichLogbook:
        return {u"Les libellés de l'autre langue (%1) nomment un autre journal, %2. Garder le "
                u"journal %3 (ces libellés le nommeront), ou passer au journal %2 ?",
                u"The other language's captions (%1) name another logbook, %2. Keep the logbook "
                u"%3 (those captions will name it), or switch to the logbook %2?"};
    case Message::KeepThisLogbook:
        return {u"Garder %1", u"Keep %1"};
    case Message::SwitchToOtherLogbook:
        return {u"Passer à %1", u"Switch to %1"};
    case Message::VisitText:
        return {u"Visite du journal %1 — le journal en cours est %2", u"Visiting %1 — the logbook "
                                                                      u"in use is %2"};
    case Message::VisitTitle:
        return {u"visite", u"visit"};
    case Message::MenuBack:
        return {u"Retour au &journal en cours", u"&Back to the logbook in use"};
    case Message::BackButton:
        return {u"Retour", u"Back"};
    // The full logbook is %1 and its successor %2, which is named twice. A successor already
    // exists, so the offer is to open it; LogbookFullAsk is for a logbook without one and offers
    // to start it.
    case Message::NextLogbookFollows:
        return {u"Le journal %1 est plein, et le journal %2 le suit dans ce dossier : c'est "
                u"là que les pages continuent. Ouvrir %2 ?",
                u"The logbook %1 is full, and the logbook %2 follows it in this folder: that is "
                u"where the entries go on. Open %2?"};
    case Message::ConflictCopyLine:
        return {u"%1 : une version de %2 venue d'un autre ordinateur (%3)",
                u"%1: a version of %2 from another computer (%3)"};
    // The list goes on a line of its own after the "\n", so the argument can hold several lines,
    // each in the form ConflictCopyLine gives. That is why ConflictCopyLine has no full stop.
    case Message::ConflictCopiesFound:
        return {u"Un programme de synchronisation a laissé dans ce dossier des versions de ses "
                u"fichiers venues d'un autre ordinateur. Elles sont gardées telles quelles, et "
                u"le programme ne s'en sert pas :\n%1",
                u"A sync program left versions of this folder's files from another computer. "
                u"They are kept as they are, and the program does not use them:\n%1"};
    // The command line's short form of the same news: the list stays in one sentence, and the
    // option that shows the details is named.
    case Message::ConflictCopiesLeftOut:
        return {u"Laissées de côté : les versions venues d'un autre ordinateur %1 (--conflicts "
                u"les liste).",
                u"Left out: another computer's versions %1 (--conflicts lists them)."};
    // Header and values contradict each other, for example "minutes" above values like 1:30.
    // Reading either way could be wrong by a factor of sixty, so the import waits for a choice.
    case Message::ImportDurationUnitConflict:
        return {u"L'en-tête des durées nomme une unité, mais leurs valeurs (%1) en montrent une "
                u"autre : rien n'est importé tant que l'unité n'est pas choisie.",
                u"The durations' header names one unit, but their values (%1) show another: "
                u"nothing is imported until the unit is chosen."};
    // Nothing contradicts here, but a value such as 45:30 can be 45 hours and 30 minutes or 45
    // minutes and 30 seconds. The text shows one value with the reading assumed, so that the user
    // can judge whether it makes sense.
    case Message::ImportDurationUnitUncertain:
        return {u"Les durées se lisent de plusieurs façons (%1 est lu %2) : choisissez leur "
                u"unité.",
                u"The durations read more than one way (%1 is read as %2): choose their unit."};
    // The same doubt on the command line: the second argument is the list of the values the option
    // can take for this file, and the full stop after it belongs to the text.
    case Message::ImportDurationUnitNeeded:
        return {u"Les durées se lisent de plusieurs façons (%1) : dites laquelle avec "
                u"--duration-unit : %2.",
                u"The durations read more than one way (%1): say which with --duration-unit: %2."};
    case Message::MenuKeepProportions:
        return {u"&Garder les proportions des photos", u"&Keep photos' proportions"};
    case Message::MenuLargerPhoto:
        return {u"&Photo en grand", u"&Photo, larger"};
    case Message::MenuFitForm:
        return {u"A&juster le formulaire à la fenêtre", u"Fit the form to the &window"};
    case Message::MenuZoomIn:
        return {u"&Zoom avant", u"Zoom &in"};
    case Message::MenuZoomOut:
        return {u"Zoom a&rrière", u"Zoom &out"};
    case Message::MenuActualSize:
        return {u"Ta&ille réelle", u"Actual si&ze"};
    // The first argument opens the sentence and the brackets explain why a picture is visible all
    // the same: what is on screen is the default photo, not the one named.
    case Message::PhotoNotShown:
        return {u"%1 ne peut pas être montrée (la photo par défaut à sa place)",
                u"%1 cannot be shown (the default photo in its place)"};
    // The examples in brackets hold for a span of a hundred years such as 1930 to 2029: 65 can
    // only be 1965 there and 24 only 2024. The limits come in as arguments but the examples are
    // fixed, so a span that started before 1925 or after 1965 would make them untrue.
    case Message::ImportTwoDigitYears:
        return {u"%1 dates écrivent l'année sur deux chiffres : lues entre %2 et %3, comme "
                u"les tableurs les lisent (65 est 1965, 24 est 2024).",
                u"%1 dates write the year with two digits: read between %2 and %3, as "
                u"spreadsheets read them (65 is 1965, 24 is 2024)."};
    case Message::CommandLineLogbookWithAll:
        return {u"--logbook nomme un journal : il ne va pas avec --all-logbooks",
                u"--logbook names one logbook: it does not go with --all-logbooks"};
    case Message::MenuCaptions:
        return {u"&Libellés…", u"Cap&tions…"};
    case Message::CaptionsTitle:
        return {u"Libellés", u"Captions"};
    // Tells what a save leaves alone: whatever follows the caption on its line stays, so comments
    // and alignment made by hand survive. WriteLabelValues is declared with that same rule.
    case Message::CaptionsExplanation:
        return {u"Chaque ligne des fichiers de libellés, en français et en anglais. Seul le "
                u"libellé change à l'enregistrement : le commentaire après « ; », "
                u"l'alignement et les fins de ligne restent tels qu'ils sont.",
                u"Every line of the label files, in French and in English. Saving changes only "
                u"the captions: the comment after \";\", the padding and the line ends stay as "
                u"they are."};
    case Message::CaptionsLine:
        return {u"Ligne", u"Line"};
    case Message::CaptionsElement:
        return {u"Élément", u"Element"};
    case Message::CaptionsWhat:
        return {u"Ce qu'elle libelle", u"What it labels"};
    case Message::CaptionsFrench:
        return {u"Français", u"French"};
    case Message::CaptionsEnglish:
        return {u"Anglais", u"English"};
    // A missing label file is no obstacle, it is created once its column has values.
    // CaptionsCannotEdit is for a file that exists but cannot be edited, and takes the cause as
    // its second argument.
    case Message::CaptionsMissing:
        return {u"%1 n'existe pas : il sera créé si vous remplissez sa colonne.",
                u"%1 does not exist: it will be made if you fill in its column."};
    case Message::CaptionsCannotEdit:
        return {u"%1 ne peut pas être modifié ici : %2.", u"%1 cannot be changed here: %2."};
    // The logbook's name and its carried total stand in the label file beside the captions but are
    // working values: changing the name there would switch to another logbook. They are therefore
    // left to the commands that deal with the consequences.
    case Message::CaptionsByCommands:
        return {u"Changé seulement par Fichier > Nouveau journal et Ouvrir un journal.",
                u"Changed only by File > New logbook and Open logbook."};
    // The same rule as in NameWithSemicolon, worded for captions: what follows a ";" would be read
    // as the comment and be missing from the window after the next start.
    case Message::CaptionsSemicolon:
        return {u"Un libellé ne peut pas contenir « ; » : ce caractère commence le commentaire "
                u"de la ligne.",
                u"A caption cannot hold \";\": it starts the line's comment."};
    case Message::CaptionsUnencodable:
        return {u"Le caractère « %1 » ne peut pas être enregistré dans %2.",
                u"The character \"%1\" cannot be stored in %2."};
    case Message::CaptionsNotSaved:
        return {u"Les libellés n'ont pas été enregistrés : %1. Vos modifications sont encore "
                u"dans le tableau.",
                u"The captions were not saved: %1. Your changes are still in the table."};
    // Undo and redo of captions write remembered values back, so they are held off when the file
    // no longer holds what the program left there. One text serves both directions.
    case Message::CaptionsChangedOutside:
        return {u"%1 a été modifié par un autre programme depuis : rien n'a été annulé ni "
                u"rétabli.",
                u"%1 was changed by another program since: nothing was undone or redone."};
    case Message::CaptionsSave:
        return {u"&Enregistrer", u"&Save"};
    case Message::CaptionsSaved:
        return {u"Libellés enregistrés dans %1.", u"Captions saved in %1."};
    case Message::DiveLogTooLarge:
        return {u"%1 dépasse %2 Mio : ce n'est pas un carnet de plongées que ce programme lit.",
                u"%1 is larger than %2 MiB: it is not a dive log this program reads."};
    // The fourth argument is the parser's own description of the error and may be in another
    // language than the sentence around it. Line and column are given as well, as the description
    // alone seldom shows the place.
    case Message::DiveLogMalformed:
        return {u"%1 n'est pas un XML bien formé (ligne %2, colonne %3 : %4).",
                u"%1 is not well-formed XML (line %2, column %3: %4)."};
    // A document type or entity in XML can pull in other files or grow to a huge size when
    // expanded. The dive logs read here need neither, so the whole file is refused at the
    // declaration and nothing in it is resolved.
    case Message::DiveLogDeclaration:
        return {u"%1 déclare une DTD ou une entité (ligne %2) : un carnet de plongées n'en a "
                u"pas besoin, et le programme n'en charge ni n'en développe aucune.",
                u"%1 declares a DTD or an entity (line %2): a dive log needs none, and the "
                u"program never loads or expands one."};
    // The line is %2 and the limit %3, while the sentence shows the limit first. A bound on the
    // nesting keeps a file of endlessly nested elements from using up the memory or the stack.
    case Message::DiveLogTooDeep:
        return {u"%1 imbrique ses éléments sur plus de %3 niveaux (ligne %2) : ce n'est pas un "
                u"carnet de plongées que ce programme lit.",
                u"%1 nests its elements more than %3 deep (line %2): it is not a dive log this "
                u"program reads."};
    case Message::DiveLogNotOne:
        return {u"%1 est un XML d'une autre sorte (son élément racine est « %2 ») : ce n'est "
                u"pas un carnet de plongées que ce programme lit (UDDF ou Subsurface).",
                u"%1 is XML of another kind (its root element is \"%2\"): it is not a dive log "
                u"this program reads (UDDF or Subsurface)."};
    // The line is where the dive stands and %3 the reference that leads nowhere. The site or
    // person meant by it cannot be found from the file, so the text gives the reference as
    // written.
    case Message::DiveLogMissingLink:
        return {u"Dans %1, la plongée de la ligne %2 renvoie à « %3 », qu'aucun élément du "
                u"fichier ne porte.",
                u"In %1, the dive at line %2 links to \"%3\", which no element of the file "
                u"has."};
    // The argument is a whole sentence with its own full stop, such as DiveLogTooLarge or
    // DiveLogNotOne, and this text only adds what it means for the logbook. A clause without a
    // full stop would run into the next sentence.
    case Message::DiveLogRefused:
        return {u"%1 Rien n'a été écrit.", u"%1 Nothing was written."};
    case Message::DiveLogLeftOut:
        return {u"Laissé de côté (dans aucun champ) : %1.",
                u"Left out (it goes into no field): %1."};
    // A start of 10:30+02:00 is taken as 10:30, the time on the diver's watch, and not turned into
    // 08:30 UTC. The count is %1 and an example of an offset %2; SingularOf has the form for a
    // single one.
    case Message::DiveLogOffsetsLeftOut:
        return {u"%1 heures de début donnent leur écart à UTC (%2) : l'heure est prise telle "
                u"qu'écrite, sans l'écart.",
                u"%1 start times give their offset from UTC (%2): the time is taken as "
                u"written, without the offset."};
    // The place %3 follows the word without a space, so its argument either is empty or brings its
    // own space or bracket. Given "m" bare, the text would read "a numberm".
    case Message::DiveLogCounted:
        return {u"%1 va à la ligne de notes %2, qui compte comme un nombre%3.",
                u"%1 goes into note line %2, which counts as a number%3."};
    // A dive log has dives and no rows, so it needs its own lines for the report. They take their
    // arguments in the same order as ImportRowLine and ImportCellLine, so the same reasons fit
    // into both pairs.
    case Message::ImportDiveLine:
        return {u"plongée %1 : %2", u"dive %1: %2"};
    case Message::ImportDiveCellLine:
        return {u"plongée %1, %2 : %3", u"dive %1, %2: %3"};
    case Message::ImportColumnLeftOutWhy:
        return {u"laissée de côté", u"left out"};
    case Message::ImportColumnLine:
        return {u"colonne %1 : %2", u"column %1: %2"};
    case Message::ImportNoDateWhy:
        return {u"la plongée n'a pas de date", u"the dive has no date"};
    // For reading without writing, as the tasks of the command line do: the unfinished change
    // cannot be put back without a write, so the files are read as they are and the reader is
    // warned. The first argument is again one of the feminine names of changes.
    case Message::JournalReadAsIs:
        return {u"%1 de ce journal ne s'est pas terminée (%2) : ses fichiers sont lus tels "
                u"qu'ils sont, peut-être à moitié modifiés, jusqu'à ce que le programme ouvre "
                u"le dossier pour y écrire et les remette tels qu'ils étaient.",
                u"%1 of this logbook did not finish (%2): its files are read as they are, "
                u"perhaps half changed, until the program opens the folder for writing and "
                u"puts them back as they were."};
    }
    // Reached by a number that has no case above, which an enum with a fixed underlying type can
    // hold. Two empty texts then give an empty message, whereas leaving a function without a
    // return value would be undefined behaviour.
    return {u"", u""};
}

// The same name for another type: the argument decides which of the two functions is meant. These
// texts are clauses and not sentences, lower case and without a full stop, because DescribeFailure
// hands them on to be put after a colon or into brackets. The path is %1 in each.
Texts TextsOf(files::Problem problem)
{
    // As with the messages there is no default, so that a new kind of problem without words can be
    // reported by the compiler. None leaves the switch and gets the empty pair below, since
    // success has nothing to tell.
    switch (problem) {
    case files::Problem::None:
        break;
    case files::Problem::CannotOpen:
        return {u"le fichier %1 n'a pas pu être ouvert ni créé",
                u"the file %1 could not be opened or created"};
    case files::Problem::CannotRead:
        return {u"la lecture du fichier %1 a échoué", u"reading the file %1 failed"};
    case files::Problem::CannotWrite:
        return {u"l'écriture dans le fichier %1 a échoué", u"writing to the file %1 failed"};
    case files::Problem::ReadOnly:
        return {u"le fichier %1 est protégé en écriture", u"the file %1 cannot be written"};
    // Names the file but not the character, which the problem alone does not carry.
    // UnsupportedCharacter is the message for a place where the character is known.
    case files::Problem::Unencodable:
        return {u"un caractère ne peut pas être enregistré dans %1",
                u"a character cannot be stored in %1"};
    // One of two clauses with a second place: DescribeFailure fills %2 with the field width. The
    // width is read before the file name in both languages, so the numbers run backwards in the
    // sentence.
    case files::Problem::TooLong:
        return {u"un champ dépasse les %2 caractères que %1 peut garder",
                u"a field is longer than the %2 characters %1 can hold"};
    // The size limit is part of the words and does not follow a constant, so it has to be changed
    // by hand along with the limit used when the file is read.
    case files::Problem::NotATextFile:
        return {u"%1 n'est pas un fichier texte ordinaire d'au plus 1 Mo",
                u"%1 is not an ordinary text file of at most 1 MB"};
    case files::Problem::Missing:
        return {u"le fichier %1 est introuvable", u"the file %1 is missing"};
    // The second place takes a noun phrase with its article from KindText, giving for instance "it
    // is a folder". This is the other clause with two places.
    case files::Problem::NotAFile:
        return {u"%1 n'est pas un fichier ordinaire : c'est %2",
                u"%1 is not an ordinary file: it is %2"};
    case files::Problem::ProgramFile:
        return {u"%1 est un des fichiers du programme (un journal, ses libellés, ses copies ou "
                u"ses photos) : choisissez un autre fichier",
                u"%1 is one of the program's own files (a logbook, its labels, its copies or "
                u"its photos): choose another file"};
    // The advice after the full stop has none of its own at the end: the sentence around it adds
    // that. It is thus two sentences inside one clause, and the outer text must not go on after it
    // in mid-sentence.
    case files::Problem::ReachesOther:
        return {u"%1 mène (par un lien ou un autre nom) à un autre des fichiers du programme (un "
                u"journal, ses libellés, ses copies ou ses photos) : rien n'a été écrit à "
                u"travers lui. Remplacez ce lien par un fichier ordinaire",
                u"%1 leads (through a link or another name) to another of the program's files "
                u"(a logbook, its labels, its copies or its photos): nothing was written through "
                u"it. Replace the link by an ordinary file"};
    }
    return {u"", u""};
}

// The single place where a language code turns into a choice of text. fromUtf16 counts up to the
// closing zero and copies, so the result does not depend on the pair passed in and a temporary
// pair is fine.
QString Choose(const Texts& texts, const QString& languageCode)
{
    // Just the exact text "F" means French. Each other code, including a lower-case "f" and the
    // empty text, gives English, so there is always a language to show. IsSingular and TextOrder
    // test in the same way; a third language would have to be added in all of these places.
    return QString::fromUtf16(languageCode == QLatin1String("F") ? texts.french : texts.english);
}

// What a path is when it is not an ordinary file, from the word a status carries.
QString KindText(const QString& word, const QString& languageCode)
{
    // The words on the left are a fixed vocabulary shared with the code that sets the reason of a
    // status; they are compared and never shown. Renaming one on either side only makes the search
    // fail and the general phrase appear. The table is built once and shared by later calls.
    static const std::pair<const char*, Texts> kinds[] = {
        {"folder", {u"un dossier", u"a folder"}},
        {"dangling-link",
         {u"un lien vers un fichier qui n'existe pas", u"a link to a file that does not exist"}},
        {"link", {u"un lien symbolique", u"a symbolic link"}},
        {"fifo", {u"un tube nommé (FIFO)", u"a named pipe (FIFO)"}},
        {"device", {u"un périphérique", u"a device"}},
        {"socket", {u"une prise réseau (socket)", u"a socket"}},
    };
    // A plain search from the top is enough for six rows. The words are compared whole, so "link"
    // does not match "dangling-link" and the order of the rows has no effect.
    for (const auto& [name, texts] : kinds) {
        if (word == QLatin1String(name))
            return Choose(texts, languageCode);
    }
    // Covers a word the table does not know, and an empty one too, so that the clause "it is %2"
    // is never left without its ending.
    return Choose({u"un fichier spécial", u"a special file"}, languageCode);
}

} // namespace

namespace {

// The singular of the messages that count something in their first argument:
// used for 1 in English, and for 0 and 1 in French.
std::optional<Texts> SingularOf(Message message)
{
    // Only messages whose first argument is the count belong here, because that is the argument
    // MessageText tests. The singular must use the same places as the plural, %1 for the count
    // included: in French it also serves for 0, so the number cannot be written out as "one".
    switch (message) {
    case Message::NewLogbookClearsFlags:
        return Texts{u"%1 page est choisie pour l'impression : un nouveau journal remet à zéro le "
                     u"choix d'impression du dossier (un seul fichier pour tous ses journaux).",
                     u"%1 entry is selected for printing: a new logbook clears the folder's "
                     u"print selection (one file for all its logbooks)."};
    // The French verb form changes along with the noun ("mises" to "mise"), so adding or removing
    // an "s" by rule would not do. That is why whole sentences are stored twice.
    case Message::DateOrderDone:
        return Texts{u"%1 page mise dans l'ordre des dates.", u"%1 entry put in date order."};
    case Message::ImportLeftForLater:
        return Texts{u"%1 ligne ne tient plus dans ce journal : elle n'est pas importée "
                     u"(importez le fichier à nouveau dans le journal suivant : celles déjà "
                     u"importées y seront reconnues comme des doublons).",
                     u"%1 row no longer fits in this logbook: it is not imported (import the file "
                     u"again into the next logbook: those already imported will be recognised "
                     u"there as duplicates)."};
    case Message::DiveLogOffsetsLeftOut:
        return Texts{u"%1 heure de début donne son écart à UTC (%2) : l'heure est prise telle "
                     u"qu'écrite, sans l'écart.",
                     u"%1 start time gives its offset from UTC (%2): the time is taken as "
                     u"written, without the offset."};
    // English reads the same for one and for many here, but French does not: "1 non compté"
    // against "2 non comptés". The case is needed for the sake of one language and repeats the
    // text for the other.
    case Message::NotCounted:
        return Texts{u"%1 non compté", u"%1 not counted"};
    // The noun beside the second argument changes too, as one row fills one entry. The argument is
    // then a single number such as 12 and no longer a range such as 12-15.
    case Message::ImportSummary:
        return Texts{u"%1 ligne va dans la page vide %2.", u"%1 row goes into the blank entry %2."};
    case Message::ImportSummaryOwnNumbers:
        return Texts{u"%1 ligne retourne à son propre numéro de page %2.",
                     u"%1 row goes back to its own entry number %2."};
    case Message::ImportDone:
        return Texts{u"%1 ligne importée dans la page %2.", u"%1 row imported into entry %2."};
    case Message::ImportTwoDigitYears:
        return Texts{u"%1 date écrit l'année sur deux chiffres : lue entre %2 et %3, comme les "
                     u"tableurs la lisent (65 est 1965, 24 est 2024).",
                     u"%1 date writes the year with two digits: read between %2 and %3, as "
                     u"spreadsheets read it (65 is 1965, 24 is 2024)."};
    // Most messages count nothing and end here, so unlike TextsOf this switch needs a default. The
    // price is that a new counting message gets no warning: without a case of its own it keeps its
    // plural for 1 as well.
    default:
        // No value means "keep the text you have", which is different from an empty text:
        // MessageText overwrites its pair only if there is something in the result.
        return std::nullopt;
    }
}

// The count comes as text, since arguments are passed as a list of strings. For "0" the answer is
// true in French and false in English, for "1" true in both, for "2" false in both. French writes
// "0 ligne" where English writes "0 rows".
bool IsSingular(const QString& count, const QString& languageCode)
{
    // Tells whether the text was a number at all. The flag has to be tested because toLongLong
    // gives 0 for a text it cannot read, and in French a 0 counts as singular: a file name as
    // first argument would otherwise pass for one.
    bool number = false;
    const qlonglong n = count.toLongLong(&number);
    // The lower bound keeps a negative number from taking the French singular. A number too large
    // for the type fails to convert and thus counts as plural, which is right for it.
    return number && (languageCode == QLatin1String("F") ? n <= 1 && n >= 0 : n == 1);
}

} // namespace

// Picks the singular or plural, then the language, then fills the places, in that order: the count
// must be read before it disappears into the text. The arguments are matched to the numbers %1 to
// %4 and not to the order of the words. An argument that is itself a text of this file has to be
// made by an earlier call.
QString MessageText(Message message, const QString& languageCode, const QStringList& args)
{
    // All arguments at once: an argument that holds "%1" itself (a folder's
    // name) is not taken for a place to fill.
    Texts texts = TextsOf(message);
    // The test for an empty list comes first because first() must not be called on one. A true
    // answer here is only half the condition: an entry number "1" in EntryDeleted looks like a
    // count too, but that message has no singular and so keeps its text.
    if (!args.isEmpty() && IsSingular(args.first(), languageCode))
        if (const std::optional<Texts> singular = SingularOf(message))
            texts = *singular;
    // From here on the language is settled and the text is an ordinary string with its places
    // still open.
    QString text = Choose(texts, languageCode);
    // The number of arguments selects the overload that fills them all in one pass. Chained calls
    // of arg() would search the result again: with the folder "a%2b" as first argument, the second
    // would land inside the folder's name.
    switch (args.size()) {
    // The text is given back as it stands. If a message with places is asked for without
    // arguments, its "%1" stays visible in the result.
    case 0:
        return text;
    case 1:
        return text.arg(args[0]);
    case 2:
        return text.arg(args[0], args[1]);
    case 3:
        return text.arg(args[0], args[1], args[2]);
    // Also takes lists longer than four, of which the first four are used and the rest ignored. A
    // message that needs %5 therefore needs a new case here first. Lists of exactly four, as for
    // JournalElsewhere and DiveLogMalformed, come this way.
    default:
        return text.arg(args[0], args[1], args[2], args[3]);
    }
}

// Describes where on the form the caption of a line of the label file appears. The lines count
// from 1, as in label_files.h, and a number outside the file gives an empty text and not an error.
QString CaptionLinePlace(int line, const QString& languageCode)
{
    static const Texts places[] = {
        {u"Nom du journal et de son fichier .DON, à côté du logo",
         u"Name of the logbook and of its .DON file, beside the logo"},
        {u"Total reporté des journaux précédents, ajouté au total général",
         u"Total carried from earlier logbooks, added into the grand total"},
        {u"Titre, en haut", u"Title, at the top"},
        {u"Cadre du premier champ (la date), en haut à gauche",
         u"Frame of the first field (the date), top left"},
        {u"Cadre de l'heure de début, sous le premier champ",
         u"Frame of the start time, below the first field"},
        {u"Cadre de l'heure de fin, à droite du début",
         u"Frame of the end time, right of the start"},
        {u"Cadre du lieu (champ 4), sous le début",
         u"Frame of the place (field 4), below the start"},
        {u"Cadre de la durée calculée, à droite du lieu",
         u"Frame of the computed duration, right of the place"},
        {u"Cadre des sept lignes de notes, au milieu à gauche",
         u"Frame of the seven note lines, middle left"},
        {u"Cadre des remarques (champ 12), sur toute la largeur",
         u"Frame of the remarks (field 12), across the window"},
        {u"Cadre de la liste des photos, en bas à gauche", u"Frame of the photo list, lower left"},
        {u"Cadre des participants (champ 14), en bas au milieu",
         u"Frame of the participants (field 14), lower middle"},
        {u"Cadre du nom de la photo montrée, en bas à droite",
         u"Frame of the name of the photo shown, lower right"},
        {u"Bouton en bas à gauche, quand la case à sa gauche est cochée (effacer)",
         u"Button at the bottom left, while the box left of it is ticked (erase)"},
        {u"Le même bouton, quand la case n'est pas cochée (supprimer)",
         u"The same button, while the box is not ticked (delete)"},
        {u"Cadre du numéro de page, en bas à gauche", u"Frame of the entry number, bottom left"},
        {u"Cadre du total des durées, en bas", u"Frame of the total of the durations, bottom"},
        {u"Cadre du total général, en bas au milieu", u"Frame of the grand total, bottom middle"},
        {u"Bouton Calculer, en bas au milieu", u"Calculate button, bottom middle"},
        {u"Case des photos qui suivent, en bas au milieu",
         u"Box of the photos that follow, bottom middle"},
        {u"Bouton Imprimer, en bas à droite", u"Print button, bottom right"},
        {u"Bouton Restaurer, en bas à gauche", u"Restore button, bottom left"},
        {u"Bouton Rechercher, en bas à gauche", u"Search button, bottom left"},
        {u"Case « imprimer cette page », en bas", u"Box \"print this entry\", bottom"},
        {u"Case « tout imprimer », en bas", u"Box \"print all\", bottom"},
        {u"Bouton d'aide, en bas à droite", u"Help button, bottom right"},
        {u"Bouton de la langue, en bas à droite", u"Language button, bottom right"},
        {u"Bouton Configuration (ce fichier dans un éditeur), en bas à droite",
         u"Settings button (this file in an editor), bottom right"},
    };
    // Stops the build when a line of the label file has no description or one too many. It
    // compares the count only: two texts in the wrong order pass. With a size written into the
    // array itself, missing texts would become null pointers and this check would always hold.
    static_assert(std::size(places) == LabelLineCount);
    // Both ends are checked before the index is formed: 0 would give the index -1, and 29 would
    // give 28, one past the last text.
    if (line < 1 || line > LabelLineCount)
        return {};
    return Choose(places[line - 1], languageCode);
}

// Names a column of a dive log for display. The number counts from 0, unlike the line in
// CaptionLinePlace. With withUnit false the unit in brackets is cut off, which suits a place where
// the value stands without it; an unknown column gives an empty text.
QString DiveColumnName(int column, const QString& languageCode, bool withUnit)
{
    // The order is the numbering of the columns, 0 for the date to 10 for the rating, and other
    // code refers to them by number, as the test for 3 below does. In French "Notes" (6) are the
    // remarks and "Note" (10) is the rating, so the two must not be taken for one another.
    static const Texts names[] = {
        {u"Date", u"Date"},
        {u"Début", u"Start"},
        {u"Fin", u"End"},
        {u"Durée (h:mm)", u"Duration (h:mm)"},
        {u"Site", u"Site"},
        {u"Binômes", u"Buddies"},
        {u"Notes", u"Notes"},
        {u"Profondeur max (m)", u"Max depth (m)"},
        {u"Température de l'eau (°C)", u"Water temperature (°C)"},
        {u"Numéro de plongée", u"Dive number"},
        {u"Note", u"Rating"},
    };
    // The size is turned into an int to compare it with a signed number. The lower bound is tested
    // on its own, so a negative column is caught before it is used as an index.
    if (column < 0 || column >= static_cast<int>(std::size(names)))
        return {};
    QString name = Choose(names[column], languageCode);
    // Column 3 is left alone because its brackets hold the way the duration is written, h:mm, and
    // not a unit. For the others the name is cut at the last "(" and the space before it trimmed:
    // "Max depth (m)" becomes "Max depth". Testing for the closing bracket first ensures that
    // there is an opening one to find, so names such as "Site" pass unchanged.
    if (!withUnit && name.endsWith(u')') && column != 3)
        name = name.first(name.lastIndexOf(u'(')).trimmed();
    return name;
}

// Sorts out the messages that report something the program has already dealt with: a file
// replaced, a value cut or counted as zero, a picture copied under another name. The work goes on
// in each of these cases and no answer is asked for.
bool IsNotice(Message message)
{
    // A new message counts as no notice until it is added here, as the default gives false. When
    // adding one, check that its text asks no question and that nothing typed is lost by going on.
    switch (message) {
    case Message::PhotoOutsideFolder:
    case Message::PhotoRenamed:
    case Message::LabelFileShort:
    case Message::LabelValuesCut:
    case Message::LabelFileReplaced:
    case Message::LabelFileInstalled:
    case Message::OlderLogbookName:
    case Message::CarriedTotalUnread:
    case Message::FieldsIgnored:
        return true;
    default:
        return false;
    }
}

// Gives the order in which names are sorted for the reader, following the rules of the language
// shown and not those of the system. The same folder can thus be listed in a slightly different
// order after the language is switched.
QCollator TextOrder(const QString& languageCode)
{
    QCollator collator(
        QLocale(languageCode == QLatin1String("F") ? QLocale::French : QLocale::English));
    // Digits are compared as numbers, so "Logbook 2" comes before "Logbook 10". Compared character
    // by character, "10" would come first because "1" is less than "2".
    collator.setNumericMode(true);
    // Names that differ only in capitals compare as equal. A sort that needs a fixed result for
    // "Dives" and "DIVES" has to settle the tie by some other rule.
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

// Cuts a long name to at most the given length, the ellipsis included, and keeps its beginning.
// The length counts UTF-16 units and has to be 1 or more: at 0 the call of left() would get -1,
// which Qt takes to mean the whole text.
QString Shortened(const QString& name, qsizetype shown)
{
    // A name of exactly the allowed length stays whole. One longer loses the room for the ellipsis
    // too: of 201 characters with a limit of 200, the first 199 are kept and the sign makes 200.
    return name.size() <= shown ? name : name.left(shown - 1) + QChar(0x2026);
}

// Turns the outcome of a file operation into the clause that messages such as SettingNotSaved take
// as their cause. It has no capital and no full stop, and is empty for a success, so the result
// can also be tested for being empty.
QString DescribeFailure(const files::Status& status, const QString& languageCode)
{
    if (status.Succeeded())
        return {};
    // The path is shown with the separators of the system, backslashes on Windows, and cut at 200
    // characters so that a deep folder does not swell the message. This happens before the path
    // goes into the clause, so the words around it are never cut.
    const QString file = Shortened(QDir::toNativeSeparators(status.path), 200);
    // The places are still open after this line; each branch below fills them according to the
    // kind of problem.
    const QString clause = Choose(TextsOf(status.problem), languageCode);
    // For this problem the reason is a word from the vocabulary of KindText and not a remark for
    // the reader. It is used up as the second argument, and returning here keeps it from being
    // added once more in brackets as a bare word like "fifo". Both arguments go in together, so a
    // "%2" in the path is left as it is.
    if (status.problem == files::Problem::NotAFile)
        return clause.arg(file, KindText(status.reason, languageCode));
    // Only this clause needs the field width besides the path. Given the path alone, it would
    // leave a visible "%2" in the text; the other clauses have one place and would have no use for
    // a second argument.
    QString text = status.problem == files::Problem::TooLong
                       ? clause.arg(file, QString::number(store::FieldWidth))
                       : clause.arg(file);
    // The reason is added after the places are filled, so a percent sign with a digit in it is
    // taken as it stands. An empty reason adds nothing, which avoids an empty pair of brackets.
    // The full form reads: writing to the file X failed (reason).
    if (!status.reason.isEmpty())
        text += QStringLiteral(" (") + status.reason + QLatin1Char(')');
    return text;
}

} // namespace labels
