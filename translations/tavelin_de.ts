<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>IniSettingsStore</name>
    <message>
        <source>settings will not be kept: there is no home folder to keep them in</source>
        <translation>Einstellungen werden nicht gespeichert: Es gibt keinen persönlichen Ordner, in dem sie liegen könnten</translation>
    </message>
    <message>
        <source>something that is not a file</source>
        <translation>etwas, das keine Datei ist</translation>
    </message>
    <message>
        <source>a file that is not a settings file</source>
        <translation>eine Datei, die keine Einstellungsdatei ist</translation>
    </message>
    <message>
        <source>settings not written: %1 links to %2, which is left as it is</source>
        <translation>Einstellungen nicht geschrieben: %1 verweist auf %2; das bleibt, wie es ist</translation>
    </message>
</context>
<context>
    <name>InstructionsDocument</name>
    <message>
        <source>heart,</source>
        <translation>Herz,</translation>
    </message>
    <message>
        <source>spade,</source>
        <translation>Pik,</translation>
    </message>
    <message>
        <source>diamond,</source>
        <translation>Karo,</translation>
    </message>
    <message>
        <source>club,</source>
        <translation>Kreuz,</translation>
    </message>
    <message>
        <source>crown,</source>
        <translation>Krone,</translation>
    </message>
    <message>
        <source>anchor</source>
        <translation>Anker</translation>
    </message>
    <message>
        <source>The Dice Faces:	</source>
        <translation>Die Würfelseiten:	</translation>
    </message>
    <message>
        <source>Instructions for %1</source>
        <translation>Anleitung zu %1</translation>
    </message>
    <message>
        <source>Object of the Game</source>
        <translation>Ziel des Spiels</translation>
    </message>
    <message>
        <source>%1 is a simple betting game.   The object of the game is win money.</source>
        <translation>%1 ist ein einfaches Wettspiel.   Ziel des Spiels ist es, Geld zu gewinnen.</translation>
    </message>
    <message>
        <source>Game Summary</source>
        <translation>Das Spiel im Überblick</translation>
    </message>
    <message>
        <source>%1 is a game that was popular in 18th Century England, especially with British sailors.    The game is played using three special dice with the faces marked with a heart, a club, a spade, a diamond, a crown, and an anchor, and a betting mat with six places, each having one of the six dice symbols.   </source>
        <translation>%1 war im England des 18. Jahrhunderts ein beliebtes Spiel, besonders unter britischen Seeleuten.    Gespielt wird mit drei besonderen Würfeln, deren Seiten ein Herz, ein Kreuz, ein Pik, ein Karo, eine Krone und einen Anker zeigen, und mit einer Wettmatte aus sechs Feldern, jedes mit einem der sechs Würfelsymbole.   </translation>
    </message>
    <message>
        <source>The Betting Mat:	         </source>
        <translation>Die Wettmatte:	         </translation>
    </message>
    <message>
        <source>six squares: heart, spade, diamond, club, crown, anchor</source>
        <translation>sechs Felder: Herz, Pik, Karo, Kreuz, Krone, Anker</translation>
    </message>
    <message>
        <source>Each player puts a wager on one or more of the spaces on the betting mat. The banker then rolls all three dice and pays out winnings based on that throw.   If any of the dice shows a symbol you placed a bet on, you get your bet back   If one of the dice shows your symbol, the banker also pays you the amount of your bet.   If two of the dice show your symbol, the banker pays you double your bet.   If all three dice show your symbol, the banker pays you three times your bet.</source>
        <translation>Jeder Spieler setzt auf eines oder mehrere Felder der Wettmatte. Dann wirft die Bank alle drei Würfel und zahlt die Gewinne nach diesem Wurf aus.   Zeigt einer der Würfel ein Symbol, auf das Sie gesetzt haben, bekommen Sie Ihren Einsatz zurück.   Zeigt ein Würfel Ihr Symbol, zahlt Ihnen die Bank zusätzlich den Betrag Ihres Einsatzes.   Zeigen zwei Würfel Ihr Symbol, zahlt Ihnen die Bank den doppelten Einsatz.   Zeigen alle drei Würfel Ihr Symbol, zahlt Ihnen die Bank den dreifachen Einsatz.</translation>
    </message>
    <message>
        <source>Game Play</source>
        <translation>Spielablauf</translation>
    </message>
    <message>
        <source>You start with a total £200, £130 in £10 notes, £60 in £5 notes, and £10 in £1 coins.</source>
        <translation>Sie beginnen mit insgesamt £200: £130 in Scheinen zu £10, £60 in Scheinen zu £5 und £10 in Münzen zu £1.</translation>
    </message>
    <message>
        <source>£10 Note:    </source>
        <translation>Schein zu £10:    </translation>
    </message>
    <message>
        <source>picture of a £10 note</source>
        <translation>Bild eines Scheins zu £10</translation>
    </message>
    <message>
        <source>£5 Note:    </source>
        <translation>Schein zu £5:    </translation>
    </message>
    <message>
        <source>picture of a £5 note</source>
        <translation>Bild eines Scheins zu £5</translation>
    </message>
    <message>
        <source>£1 Coin:    </source>
        <translation>Münze zu £1:    </translation>
    </message>
    <message>
        <source>picture of a £1 coin</source>
        <translation>Bild einer Münze zu £1</translation>
    </message>
    <message>
        <source>Drag and drop notes or coins onto the betting mat in the center of the screen.   You may bet on more than one symbol if you wish.   Bets are limited to 5 notes or coins on any symbol.   You can move or retrieve bets already placed if you wish, as long as the dice roll has not begun.   When you are ready, click on the dice cup, and the dice will roll.   Winnings are paid out automatically.   The display of notes and coins on the table is limited to 20 of each type, so do not worry if you have more and they are not shown, they will reappear when there is space for them.</source>
        <translation>Ziehen Sie Scheine oder Münzen auf die Wettmatte in der Mitte des Bildschirms.   Sie können auch auf mehrere Symbole setzen.   Auf jedem Symbol liegen höchstens 5 Scheine oder Münzen.   Bereits gesetzte Einsätze können Sie verschieben oder zurücknehmen, solange noch nicht gewürfelt wird.   Wenn Sie bereit sind, klicken Sie auf den Würfelbecher, und die Würfel rollen.   Gewinne werden von selbst ausgezahlt.   Auf dem Tisch werden von jeder Sorte höchstens 20 Scheine oder Münzen gezeigt. Keine Sorge, wenn Sie mehr haben und sie nicht zu sehen sind: Sie erscheinen wieder, sobald Platz für sie ist.</translation>
    </message>
    <message>
        <source>Dragging and Dropping</source>
        <translation>Ziehen und Ablegen</translation>
    </message>
    <message>
        <source>Position the mouse over the note or coin to be dragged.   Press and hold down the left mouse button.   While still holding down the left mouse button, move the mouse to drag the note or coin to the betting mat square on which you wish to bet.   The tip of the cursor arrow shows the exact location.   When you have positioned the note or coin over the betting mat, drop it on the mat by releasing the left mouse button.   Whenever you are not positioned correctly over a betting square, the cursor will show the no-drop symbol (</source>
        <translation>Zeigen Sie mit der Maus auf den Schein oder die Münze, die Sie ziehen möchten.   Drücken Sie die linke Maustaste und halten Sie sie gedrückt.   Bewegen Sie die Maus bei gedrückter linker Taste und ziehen Sie so den Schein oder die Münze auf das Feld der Wettmatte, auf das Sie setzen möchten.   Die Spitze des Mauspfeils zeigt die genaue Stelle.   Liegt der Schein oder die Münze über der Wettmatte, legen Sie sie ab, indem Sie die linke Maustaste loslassen.   Immer wenn Sie nicht richtig über einem Feld stehen, zeigt der Mauszeiger das Zeichen für „Ablegen nicht möglich“ (</translation>
    </message>
    <message>
        <source>a circle crossed by a bar</source>
        <translation>ein durchgestrichener Kreis</translation>
    </message>
    <message>
        <source>).   If you drop while the no-drop symbol is displayed, the note or coin will return to your pile.</source>
        <translation>).   Lassen Sie los, während dieses Zeichen zu sehen ist, kehrt der Schein oder die Münze zu Ihrem Stapel zurück.</translation>
    </message>
    <message>
        <source>Getting Change</source>
        <translation>Geld wechseln</translation>
    </message>
    <message>
        <source>If you run short of the lower denominations, use the &quot;Get Change&quot; button to break down the higher denomination notes.   The &quot;Get Change&quot; button is only available when there is no money on the betting mat, and you have less than 20 £5 notes or less than 20 £1 coins.</source>
        <translation>Gehen Ihnen die kleineren Werte aus, wechseln Sie mit der Schaltfläche „Wechseln“ die größeren Scheine.   „Wechseln“ steht nur bereit, wenn kein Geld auf der Wettmatte liegt und Sie weniger als 20 Scheine zu £5 oder weniger als 20 Münzen zu £1 haben.</translation>
    </message>
    <message>
        <source>Running Out of Money</source>
        <translation>Wenn das Geld ausgeht</translation>
    </message>
    <message>
        <source>When you have no money left, a dialogue box will appear, inviting you to accept a further £200.   If you refuse, the game will end.</source>
        <translation>Wenn Sie kein Geld mehr haben, erscheint ein Dialogfenster und bietet Ihnen weitere £200 an.   Lehnen Sie ab, endet das Spiel.</translation>
    </message>
    <message>
        <source>Money From Previous Games</source>
        <translation>Geld aus früheren Spielen</translation>
    </message>
    <message>
        <source>If there is any money left from your last game, it will be remembered, and at the start of a new game, a dialogue box will appear asking if you wish to play with this amount.   If you refuse, you will start with the normal £200.</source>
        <translation>Ist vom letzten Spiel noch Geld übrig, wird es gemerkt, und zu Beginn eines neuen Spiels fragt ein Dialogfenster, ob Sie mit diesem Betrag spielen möchten.   Lehnen Sie ab, beginnen Sie wie üblich mit £200.</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Sounds may be turned on and off in the Options menu.</source>
        <translation>Im Menü „Optionen“ lassen sich die Töne ein- und ausschalten.</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>Support</translation>
    </message>
    <message>
        <source>Email us at </source>
        <translation>Schreiben Sie uns an </translation>
    </message>
    <message>
        <source>WebSite</source>
        <translation>Website</translation>
    </message>
    <message>
        <source>Visit us at </source>
        <translation>Besuchen Sie uns unter </translation>
    </message>
</context>
<context>
    <name>TableAccessibility</name>
    <message>
        <source>Heart</source>
        <translation>Herz</translation>
    </message>
    <message>
        <source>Spade</source>
        <translation>Pik</translation>
    </message>
    <message>
        <source>Diamond</source>
        <translation>Karo</translation>
    </message>
    <message>
        <source>Club</source>
        <translation>Kreuz</translation>
    </message>
    <message>
        <source>Crown</source>
        <translation>Krone</translation>
    </message>
    <message>
        <source>Anchor</source>
        <translation>Anker</translation>
    </message>
    <message>
        <source>%1 £10 note</source>
        <translation>%1 £10-Schein</translation>
    </message>
    <message>
        <source>%1 £5 note</source>
        <translation>%1 £5-Schein</translation>
    </message>
    <message>
        <source>%1 £1 coin</source>
        <translation>%1 £1-Münze</translation>
    </message>
    <message>
        <source>%1 £10 notes</source>
        <translation>%1 £10-Scheine</translation>
    </message>
    <message>
        <source>%1 £5 notes</source>
        <translation>%1 £5-Scheine</translation>
    </message>
    <message>
        <source>%1 £1 coins</source>
        <translation>%1 £1-Münzen</translation>
    </message>
    <message>
        <source>No £10 notes left</source>
        <translation>Keine £10-Scheine mehr</translation>
    </message>
    <message>
        <source>No £5 notes left</source>
        <translation>Keine £5-Scheine mehr</translation>
    </message>
    <message>
        <source>No £1 coins left</source>
        <translation>Keine £1-Münzen mehr</translation>
    </message>
    <message>
        <source>bet a £10 note</source>
        <translation>£10-Schein setzen</translation>
    </message>
    <message>
        <source>bet a £5 note</source>
        <translation>£5-Schein setzen</translation>
    </message>
    <message>
        <source>bet a £1 coin</source>
        <translation>£1-Münze setzen</translation>
    </message>
    <message>
        <source>take back the top piece</source>
        <translation>oberstes Stück zurücknehmen</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1, %2, %3</source>
        <translation>%1, %2, %3</translation>
    </message>
    <message>
        <source>Changed a £10 note into two £5 notes and a £5 note into five £1 coins</source>
        <translation>Einen £10-Schein in zwei £5-Scheine und einen £5-Schein in fünf £1-Münzen gewechselt</translation>
    </message>
    <message>
        <source>Changed a £10 note into two £5 notes</source>
        <translation>Einen £10-Schein in zwei £5-Scheine gewechselt</translation>
    </message>
    <message>
        <source>Changed a £5 note into five £1 coins</source>
        <translation>Einen £5-Schein in fünf £1-Münzen gewechselt</translation>
    </message>
    <message>
        <source>New game: %1. %2</source>
        <translation>Neues Spiel: %1. %2</translation>
    </message>
    <message>
        <source>Another %1. %2</source>
        <translation>Weitere %1. %2</translation>
    </message>
    <message>
        <source>%1 is full: 5 pieces at most</source>
        <translation>%1 ist voll: höchstens 5 Scheine oder Münzen</translation>
    </message>
    <message>
        <source>No bet on %1 to take back</source>
        <translation>Auf %1 ist kein Einsatz zurückzunehmen</translation>
    </message>
    <message>
        <source>Bet first, then roll</source>
        <translation>Erst setzen, dann würfeln</translation>
    </message>
    <message>
        <source>Takes the focus, so that the keys bet here</source>
        <translation>Nimmt den Fokus, damit die Tasten hier setzen</translation>
    </message>
    <message>
        <source>%1. %2</source>
        <translation>%1. %2</translation>
    </message>
    <message>
        <source>%1: no bet. Total: %2</source>
        <translation>%1: kein Einsatz. Gesamt: %2</translation>
    </message>
    <message>
        <source>%1: %2. Total: %3</source>
        <translation>%1: %2. Gesamt: %3</translation>
    </message>
    <message>
        <source>%1 note</source>
        <translation>%1 Schein</translation>
    </message>
    <message>
        <source>%1 notes</source>
        <translation>%1 Scheine</translation>
    </message>
    <message>
        <source>%1 coin</source>
        <translation>%1 Münze</translation>
    </message>
    <message>
        <source>%1 coins</source>
        <translation>%1 Münzen</translation>
    </message>
    <message>
        <source>Die %1: %2</source>
        <translation>Würfel %1: %2</translation>
    </message>
    <message>
        <source>die %1: %2</source>
        <translation>Würfel %1: %2</translation>
    </message>
    <message>
        <source>Total: %1</source>
        <translation>Gesamt: %1</translation>
    </message>
    <message>
        <source>Dice cup, click to roll</source>
        <translation>Würfelbecher, zum Würfeln klicken</translation>
    </message>
    <message>
        <source>Dice cup</source>
        <translation>Würfelbecher</translation>
    </message>
</context>
<context>
    <name>frmAbout</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Version %1.%2.%3</source>
        <translation>Version %1.%2.%3</translation>
    </message>
    <message>
        <source>from %1</source>
        <translation>von %1</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>Über %1</translation>
    </message>
    <message>
        <source>%1 emblem</source>
        <translation>%1-Emblem</translation>
    </message>
    <message>
        <source>%1, %2. Closes the about box</source>
        <translation>%1, %2. Schließt das Info-Fenster</translation>
    </message>
</context>
<context>
    <name>frmGame</name>
    <message>
        <source>Your Money</source>
        <translation>Ihr Geld</translation>
    </message>
    <message>
        <source>Ten Pound Notes</source>
        <translation>Zehnpfundscheine</translation>
    </message>
    <message>
        <source>Five Pound Notes</source>
        <translation>Fünfpfundscheine</translation>
    </message>
    <message>
        <source>One Pound Coins</source>
        <translation>Pfundmünzen</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Gesamt</translation>
    </message>
    <message>
        <source>Drag and Drop Notes or Coins Onto the Mat Above to Bet</source>
        <translation>Zum Setzen Scheine oder Münzen auf die Matte ziehen</translation>
    </message>
    <message>
        <source>When Finished, Click on the Dice Cup to Roll the Dice</source>
        <translation>Dann zum Würfeln auf den Würfelbecher klicken</translation>
    </message>
    <message>
        <source>Get Change</source>
        <translation>Wechseln</translation>
    </message>
    <message>
        <source>You Have %1 Left From a Previous Game<byte value="xd"/>
Would You Like To Start With This Amount ?</source>
        <translation>Aus einem früheren Spiel sind Ihnen %1 geblieben.<byte value="xd"/>
Möchten Sie mit diesem Betrag beginnen?</translation>
    </message>
    <message>
        <source>%1 Bet</source>
        <translation>%1 Einsatz</translation>
    </message>
    <message>
        <source>YOU LOSE</source>
        <translation>VERLOREN</translation>
    </message>
    <message>
        <source>WIN %1</source>
        <translation>GEWINN %1</translation>
    </message>
    <message>
        <source>You Have No Money Left<byte value="xd"/>
Would You Like Another £200 ?</source>
        <translation>Sie haben kein Geld mehr.<byte value="xd"/>
Möchten Sie noch einmal £200?</translation>
    </message>
    <message>
        <source>0, 5 or 1 bets a £10 note, a £5 note or a £1 coin here; Backspace takes the top piece back.</source>
        <translation>0, 5 oder 1 setzt hier einen £10-Schein, einen £5-Schein oder eine £1-Münze; die Rücktaste nimmt das oberste Stück zurück.</translation>
    </message>
    <message>
        <source>Space or Enter rolls the dice.</source>
        <translation>Leertaste oder Eingabetaste würfelt.</translation>
    </message>
    <message>
        <source>Breaks a £10 note into two £5 notes, then a £5 note into five £1 coins. Space or Enter presses it.</source>
        <translation>Wechselt einen £10-Schein in zwei £5-Scheine, dann einen £5-Schein in fünf £1-Münzen. Leertaste oder Eingabetaste drückt die Schaltfläche.</translation>
    </message>
    <message>
        <source>Game table</source>
        <translation>Spieltisch</translation>
    </message>
    <message>
        <source>From the keyboard: Tab or the arrow keys move between the cup, the squares and Get Change; on a square, 0, 5 or 1 bets a £10 note, a £5 note or a £1 coin, and Backspace takes the top piece back.</source>
        <translation>Mit der Tastatur: Tab oder die Pfeiltasten wechseln zwischen dem Becher, den Feldern und „Wechseln“; auf einem Feld setzt 0, 5 oder 1 einen £10-Schein, einen £5-Schein oder eine £1-Münze, und die Rücktaste nimmt das oberste Stück zurück.</translation>
    </message>
    <message>
        <source>From the keyboard: Space or Enter on the dice cup rolls.</source>
        <translation>Mit der Tastatur: Leertaste oder Eingabetaste auf dem Würfelbecher würfelt.</translation>
    </message>
</context>
<context>
    <name>frmHelp</name>
    <message>
        <source>Return</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>%1 emblem</source>
        <translation>%1-Emblem</translation>
    </message>
    <message>
        <source>Instructions screen</source>
        <translation>Anleitungsseite</translation>
    </message>
    <message>
        <source>Instructions</source>
        <translation>Anleitung</translation>
    </message>
    <message>
        <source>The rules of the game and how to play it. On every screen, F1 opens these instructions, F10 the menu bar, Control N starts a new game and Control Q ends the program.</source>
        <translation>Die Spielregeln und wie man spielt. Auf jedem Bildschirm öffnet F1 diese Anleitung, F10 die Menüleiste, Strg N beginnt ein neues Spiel und Strg Q beendet das Programm.</translation>
    </message>
    <message>
        <source>Closes the instructions</source>
        <translation>Schließt die Anleitung</translation>
    </message>
</context>
<context>
    <name>frmMain</name>
    <message>
        <source>Game</source>
        <translation>Spiel</translation>
    </message>
    <message>
        <source>New Game</source>
        <translation>Neues Spiel</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Instructions</source>
        <translation>Anleitung</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>Support</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Are you sure you want to start again ?</source>
        <translation>Wollen Sie wirklich von vorn beginnen?</translation>
    </message>
    <message>
        <source>Are you sure you want to leave %1  ?</source>
        <translation>Wollen Sie %1 wirklich verlassen?</translation>
    </message>
</context>
<context>
    <name>frmOptions</name>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Sounds Off</source>
        <translation>Töne aus</translation>
    </message>
    <message>
        <source>Sounds On</source>
        <translation>Töne an</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Switches the sound effects off</source>
        <translation>Schaltet die Töne aus</translation>
    </message>
    <message>
        <source>Switches the sound effects on</source>
        <translation>Schaltet die Töne ein</translation>
    </message>
    <message>
        <source>%1 is selected. Closes the options</source>
        <translation>%1 ist gewählt. Schließt die Optionen</translation>
    </message>
    <message>
        <source>Options screen</source>
        <translation>Optionsseite</translation>
    </message>
    <message>
        <source>%1 emblem</source>
        <translation>%1-Emblem</translation>
    </message>
</context>
<context>
    <name>frmSplash</name>
    <message>
        <source>presents</source>
        <translation>präsentiert</translation>
    </message>
    <message>
        <source>Instructions</source>
        <translation>Anleitung</translation>
    </message>
    <message>
        <source>Play Game</source>
        <translation>Spielen</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Title screen</source>
        <translation>Titelseite</translation>
    </message>
    <message>
        <source>%1 emblem</source>
        <translation>%1-Emblem</translation>
    </message>
    <message>
        <source>Opens the rules of the game and how to play it</source>
        <translation>Öffnet die Spielregeln und wie man spielt</translation>
    </message>
    <message>
        <source>Opens the options: sound effects off or on</source>
        <translation>Öffnet die Optionen: Töne aus oder an</translation>
    </message>
    <message>
        <source>Closes the title screen and opens the game table</source>
        <translation>Schließt die Titelseite und öffnet den Spieltisch</translation>
    </message>
    <message>
        <source>Ends the program</source>
        <translation>Beendet das Programm</translation>
    </message>
</context>
<context>
    <name>frmSupport</name>
    <message>
        <source>Support</source>
        <translation>Support</translation>
    </message>
    <message>
        <source>For All Support Questions</source>
        <translation>Bei allen Fragen zum Spiel</translation>
    </message>
    <message>
        <source>Email Us at</source>
        <translation>Schreiben Sie uns an</translation>
    </message>
    <message>
        <source>Or Visit Our Web Site at</source>
        <translation>Oder besuchen Sie unsere Website</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Support screen</source>
        <translation>Supportseite</translation>
    </message>
    <message>
        <source>%1 emblem</source>
        <translation>%1-Emblem</translation>
    </message>
    <message>
        <source>Email %1</source>
        <translation>E-Mail an %1</translation>
    </message>
    <message>
        <source>Opens a new message to support in your mail program</source>
        <translation>Öffnet in Ihrem E-Mail-Programm eine neue Nachricht an den Support</translation>
    </message>
    <message>
        <source>Visit %1</source>
        <translation>%1 besuchen</translation>
    </message>
    <message>
        <source>Opens the web site in your browser</source>
        <translation>Öffnet die Website in Ihrem Browser</translation>
    </message>
    <message>
        <source>Closes the support screen</source>
        <translation>Schließt die Supportseite</translation>
    </message>
</context>
</TS>
