<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>IniSettingsStore</name>
    <message>
        <source>settings will not be kept: there is no home folder to keep them in</source>
        <translation>les réglages ne seront pas conservés : il n&apos;y a pas de dossier personnel où les garder</translation>
    </message>
    <message>
        <source>something that is not a file</source>
        <translation>quelque chose qui n&apos;est pas un fichier</translation>
    </message>
    <message>
        <source>a file that is not a settings file</source>
        <translation>un fichier qui n&apos;est pas un fichier de réglages</translation>
    </message>
    <message>
        <source>settings not written: %1 links to %2, which is left as it is</source>
        <translation>réglages non écrits : %1 renvoie vers %2, qui reste tel quel</translation>
    </message>
</context>
<context>
    <name>InstructionsDocument</name>
    <message>
        <source>heart,</source>
        <translation>cœur,</translation>
    </message>
    <message>
        <source>spade,</source>
        <translation>pique,</translation>
    </message>
    <message>
        <source>diamond,</source>
        <translation>carreau,</translation>
    </message>
    <message>
        <source>club,</source>
        <translation>trèfle,</translation>
    </message>
    <message>
        <source>crown,</source>
        <translation>couronne,</translation>
    </message>
    <message>
        <source>anchor</source>
        <translation>ancre</translation>
    </message>
    <message>
        <source>The Dice Faces:	</source>
        <translation>Les faces des dés :	</translation>
    </message>
    <message>
        <source>Instructions for %1</source>
        <translation>Règles de %1</translation>
    </message>
    <message>
        <source>Object of the Game</source>
        <translation>But du jeu</translation>
    </message>
    <message>
        <source>%1 is a simple betting game.   The object of the game is win money.</source>
        <translation>%1 est un jeu de pari tout simple.   Le but du jeu est de gagner de l&apos;argent.</translation>
    </message>
    <message>
        <source>Game Summary</source>
        <translation>Présentation du jeu</translation>
    </message>
    <message>
        <source>%1 is a game that was popular in 18th Century England, especially with British sailors.    The game is played using three special dice with the faces marked with a heart, a club, a spade, a diamond, a crown, and an anchor, and a betting mat with six places, each having one of the six dice symbols.   </source>
        <translation>%1 est un jeu qui était populaire dans l&apos;Angleterre du XVIIIe siècle, surtout parmi les marins britanniques.    On y joue avec trois dés spéciaux dont les faces portent un cœur, un trèfle, un pique, un carreau, une couronne et une ancre, et avec un tapis de mise à six cases, chacune portant l&apos;un des six symboles des dés.   </translation>
    </message>
    <message>
        <source>The Betting Mat:	         </source>
        <translation>Le tapis de mise :	         </translation>
    </message>
    <message>
        <source>six squares: heart, spade, diamond, club, crown, anchor</source>
        <translation>six cases : cœur, pique, carreau, trèfle, couronne, ancre</translation>
    </message>
    <message>
        <source>Each player puts a wager on one or more of the spaces on the betting mat. The banker then rolls all three dice and pays out winnings based on that throw.   If any of the dice shows a symbol you placed a bet on, you get your bet back   If one of the dice shows your symbol, the banker also pays you the amount of your bet.   If two of the dice show your symbol, the banker pays you double your bet.   If all three dice show your symbol, the banker pays you three times your bet.</source>
        <translation>Chaque joueur mise sur une ou plusieurs cases du tapis de mise. Le banquier lance alors les trois dés et paie les gains selon ce lancer.   Si l&apos;un des dés montre un symbole sur lequel vous avez misé, votre mise vous est rendue.   Si un seul dé montre votre symbole, le banquier vous paie en plus le montant de votre mise.   Si deux dés montrent votre symbole, le banquier vous paie le double de votre mise.   Si les trois dés montrent votre symbole, le banquier vous paie trois fois votre mise.</translation>
    </message>
    <message>
        <source>Game Play</source>
        <translation>Déroulement du jeu</translation>
    </message>
    <message>
        <source>You start with a total £200, £130 in £10 notes, £60 in £5 notes, and £10 in £1 coins.</source>
        <translation>Vous commencez avec £200 au total : £130 en billets de £10, £60 en billets de £5 et £10 en pièces de £1.</translation>
    </message>
    <message>
        <source>£10 Note:    </source>
        <translation>Billet de £10 :    </translation>
    </message>
    <message>
        <source>picture of a £10 note</source>
        <translation>image d&apos;un billet de £10</translation>
    </message>
    <message>
        <source>£5 Note:    </source>
        <translation>Billet de £5 :    </translation>
    </message>
    <message>
        <source>picture of a £5 note</source>
        <translation>image d&apos;un billet de £5</translation>
    </message>
    <message>
        <source>£1 Coin:    </source>
        <translation>Pièce de £1 :    </translation>
    </message>
    <message>
        <source>picture of a £1 coin</source>
        <translation>image d&apos;une pièce de £1</translation>
    </message>
    <message>
        <source>Drag and drop notes or coins onto the betting mat in the center of the screen.   You may bet on more than one symbol if you wish.   Bets are limited to 5 notes or coins on any symbol.   You can move or retrieve bets already placed if you wish, as long as the dice roll has not begun.   When you are ready, click on the dice cup, and the dice will roll.   Winnings are paid out automatically.   The display of notes and coins on the table is limited to 20 of each type, so do not worry if you have more and they are not shown, they will reappear when there is space for them.</source>
        <translation>Faites glisser billets ou pièces sur le tapis de mise, au centre de l&apos;écran.   Vous pouvez miser sur plusieurs symboles si vous le souhaitez.   Chaque symbole reçoit au plus 5 billets ou pièces.   Vous pouvez déplacer ou reprendre une mise déjà posée tant que les dés n&apos;ont pas été lancés.   Quand vous êtes prêt, cliquez sur le gobelet et les dés roulent.   Les gains sont payés automatiquement.   La table montre au plus 20 billets ou pièces de chaque sorte : si vous en avez davantage et qu&apos;ils ne sont pas tous visibles, pas d&apos;inquiétude, ils réapparaîtront dès qu&apos;il y aura de la place.</translation>
    </message>
    <message>
        <source>Dragging and Dropping</source>
        <translation>Glisser-déposer</translation>
    </message>
    <message>
        <source>Position the mouse over the note or coin to be dragged.   Press and hold down the left mouse button.   While still holding down the left mouse button, move the mouse to drag the note or coin to the betting mat square on which you wish to bet.   The tip of the cursor arrow shows the exact location.   When you have positioned the note or coin over the betting mat, drop it on the mat by releasing the left mouse button.   Whenever you are not positioned correctly over a betting square, the cursor will show the no-drop symbol (</source>
        <translation>Placez la souris sur le billet ou la pièce à déplacer.   Appuyez sur le bouton gauche de la souris et maintenez-le enfoncé.   Tout en le maintenant, déplacez la souris pour faire glisser le billet ou la pièce jusqu&apos;à la case du tapis sur laquelle vous voulez miser.   La pointe de la flèche indique l&apos;endroit exact.   Une fois le billet ou la pièce au-dessus du tapis, déposez-le en relâchant le bouton gauche.   Chaque fois que vous n&apos;êtes pas correctement placé au-dessus d&apos;une case, le pointeur affiche le symbole d&apos;interdiction (</translation>
    </message>
    <message>
        <source>a circle crossed by a bar</source>
        <translation>un cercle barré</translation>
    </message>
    <message>
        <source>).   If you drop while the no-drop symbol is displayed, the note or coin will return to your pile.</source>
        <translation>).   Si vous relâchez pendant que ce symbole est affiché, le billet ou la pièce retourne dans votre pile.</translation>
    </message>
    <message>
        <source>Getting Change</source>
        <translation>Faire de la monnaie</translation>
    </message>
    <message>
        <source>If you run short of the lower denominations, use the &quot;Get Change&quot; button to break down the higher denomination notes.   The &quot;Get Change&quot; button is only available when there is no money on the betting mat, and you have less than 20 £5 notes or less than 20 £1 coins.</source>
        <translation>S&apos;il vous manque des petites coupures, le bouton « Monnaie » change les plus gros billets.   Le bouton « Monnaie » n&apos;est disponible que lorsqu&apos;il n&apos;y a pas d&apos;argent sur le tapis et que vous avez moins de 20 billets de £5 ou moins de 20 pièces de £1.</translation>
    </message>
    <message>
        <source>Running Out of Money</source>
        <translation>Plus d&apos;argent</translation>
    </message>
    <message>
        <source>When you have no money left, a dialogue box will appear, inviting you to accept a further £200.   If you refuse, the game will end.</source>
        <translation>Quand vous n&apos;avez plus d&apos;argent, une boîte de dialogue apparaît et vous propose £200 de plus.   Si vous refusez, la partie se termine.</translation>
    </message>
    <message>
        <source>Money From Previous Games</source>
        <translation>Argent des parties précédentes</translation>
    </message>
    <message>
        <source>If there is any money left from your last game, it will be remembered, and at the start of a new game, a dialogue box will appear asking if you wish to play with this amount.   If you refuse, you will start with the normal £200.</source>
        <translation>S&apos;il vous reste de l&apos;argent de votre dernière partie, il est conservé et, au début d&apos;une nouvelle partie, une boîte de dialogue vous demande si vous voulez jouer avec cette somme.   Si vous refusez, vous commencez avec les £200 habituelles.</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Sounds may be turned on and off in the Options menu.</source>
        <translation>Le menu « Options » permet d&apos;activer ou de couper les sons.</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>Assistance</translation>
    </message>
    <message>
        <source>Email us at </source>
        <translation>Écrivez-nous à </translation>
    </message>
    <message>
        <source>WebSite</source>
        <translation>Site web</translation>
    </message>
    <message>
        <source>Visit us at </source>
        <translation>Rendez-nous visite sur </translation>
    </message>
</context>
<context>
    <name>TableAccessibility</name>
    <message>
        <source>Heart</source>
        <translation>Cœur</translation>
    </message>
    <message>
        <source>Spade</source>
        <translation>Pique</translation>
    </message>
    <message>
        <source>Diamond</source>
        <translation>Carreau</translation>
    </message>
    <message>
        <source>Club</source>
        <translation>Trèfle</translation>
    </message>
    <message>
        <source>Crown</source>
        <translation>Couronne</translation>
    </message>
    <message>
        <source>Anchor</source>
        <translation>Ancre</translation>
    </message>
    <message>
        <source>%1 £10 note</source>
        <translation>%1 billet de £10</translation>
    </message>
    <message>
        <source>%1 £5 note</source>
        <translation>%1 billet de £5</translation>
    </message>
    <message>
        <source>%1 £1 coin</source>
        <translation>%1 pièce de £1</translation>
    </message>
    <message>
        <source>%1 £10 notes</source>
        <translation>%1 billets de £10</translation>
    </message>
    <message>
        <source>%1 £5 notes</source>
        <translation>%1 billets de £5</translation>
    </message>
    <message>
        <source>%1 £1 coins</source>
        <translation>%1 pièces de £1</translation>
    </message>
    <message>
        <source>No £10 notes left</source>
        <translation>Plus de billets de £10</translation>
    </message>
    <message>
        <source>No £5 notes left</source>
        <translation>Plus de billets de £5</translation>
    </message>
    <message>
        <source>No £1 coins left</source>
        <translation>Plus de pièces de £1</translation>
    </message>
    <message>
        <source>bet a £10 note</source>
        <translation>miser un billet de £10</translation>
    </message>
    <message>
        <source>bet a £5 note</source>
        <translation>miser un billet de £5</translation>
    </message>
    <message>
        <source>bet a £1 coin</source>
        <translation>miser une pièce de £1</translation>
    </message>
    <message>
        <source>take back the top piece</source>
        <translation>reprendre le billet ou la pièce du dessus</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1 : %2</translation>
    </message>
    <message>
        <source>%1, %2, %3</source>
        <translation>%1, %2, %3</translation>
    </message>
    <message>
        <source>Changed a £10 note into two £5 notes and a £5 note into five £1 coins</source>
        <translation>Un billet de £10 changé en deux billets de £5 et un billet de £5 en cinq pièces de £1</translation>
    </message>
    <message>
        <source>Changed a £10 note into two £5 notes</source>
        <translation>Un billet de £10 changé en deux billets de £5</translation>
    </message>
    <message>
        <source>Changed a £5 note into five £1 coins</source>
        <translation>Un billet de £5 changé en cinq pièces de £1</translation>
    </message>
    <message>
        <source>New game: %1. %2</source>
        <translation>Nouvelle partie : %1. %2</translation>
    </message>
    <message>
        <source>Another %1. %2</source>
        <translation>Encore %1. %2</translation>
    </message>
    <message>
        <source>%1 is full: 5 pieces at most</source>
        <translation>%1 est plein : 5 billets ou pièces au plus</translation>
    </message>
    <message>
        <source>No bet on %1 to take back</source>
        <translation>Aucune mise à reprendre sur %1</translation>
    </message>
    <message>
        <source>Bet first, then roll</source>
        <translation>Misez d&apos;abord, puis lancez</translation>
    </message>
    <message>
        <source>Takes the focus, so that the keys bet here</source>
        <translation>Prend le focus, pour que les touches misent ici</translation>
    </message>
    <message>
        <source>%1. %2</source>
        <translation>%1. %2</translation>
    </message>
    <message>
        <source>%1: no bet. Total: %2</source>
        <translation>%1 : aucune mise. Total : %2</translation>
    </message>
    <message>
        <source>%1: %2. Total: %3</source>
        <translation>%1 : %2. Total : %3</translation>
    </message>
    <message>
        <source>%1 note</source>
        <translation>%1 billet</translation>
    </message>
    <message>
        <source>%1 notes</source>
        <translation>%1 billets</translation>
    </message>
    <message>
        <source>%1 coin</source>
        <translation>%1 pièce</translation>
    </message>
    <message>
        <source>%1 coins</source>
        <translation>%1 pièces</translation>
    </message>
    <message>
        <source>Die %1: %2</source>
        <translation>Dé %1 : %2</translation>
    </message>
    <message>
        <source>die %1: %2</source>
        <translation>dé %1 : %2</translation>
    </message>
    <message>
        <source>Total: %1</source>
        <translation>Total : %1</translation>
    </message>
    <message>
        <source>Dice cup, click to roll</source>
        <translation>Gobelet, cliquez pour lancer</translation>
    </message>
    <message>
        <source>Dice cup</source>
        <translation>Gobelet</translation>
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
        <translation>par %1</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>À propos de %1</translation>
    </message>
    <message>
        <source>%1 emblem</source>
        <translation>Emblème de %1</translation>
    </message>
    <message>
        <source>%1, %2. Closes the about box</source>
        <translation>%1, %2. Ferme la fenêtre À propos</translation>
    </message>
</context>
<context>
    <name>frmGame</name>
    <message>
        <source>Your Money</source>
        <translation>Votre argent</translation>
    </message>
    <message>
        <source>Ten Pound Notes</source>
        <translation>Billets de £10</translation>
    </message>
    <message>
        <source>Five Pound Notes</source>
        <translation>Billets de £5</translation>
    </message>
    <message>
        <source>One Pound Coins</source>
        <translation>Pièces de £1</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Drag and Drop Notes or Coins Onto the Mat Above to Bet</source>
        <translation>Pour miser, glissez billets ou pièces sur le tapis</translation>
    </message>
    <message>
        <source>When Finished, Click on the Dice Cup to Roll the Dice</source>
        <translation>Ensuite, cliquez sur le gobelet pour lancer les dés</translation>
    </message>
    <message>
        <source>Get Change</source>
        <translation>Monnaie</translation>
    </message>
    <message>
        <source>You Have %1 Left From a Previous Game<byte value="xd"/>
Would You Like To Start With This Amount ?</source>
        <translation>Il vous reste %1 d&apos;une partie précédente.<byte value="xd"/>
Voulez-vous commencer avec cette somme ?</translation>
    </message>
    <message>
        <source>%1 Bet</source>
        <translation>Mise %1</translation>
    </message>
    <message>
        <source>YOU LOSE</source>
        <translation>PERDU</translation>
    </message>
    <message>
        <source>WIN %1</source>
        <translation>GAIN %1</translation>
    </message>
    <message>
        <source>You Have No Money Left<byte value="xd"/>
Would You Like Another £200 ?</source>
        <translation>Vous n&apos;avez plus d&apos;argent.<byte value="xd"/>
Voulez-vous £200 de plus ?</translation>
    </message>
    <message>
        <source>0, 5 or 1 bets a £10 note, a £5 note or a £1 coin here; Backspace takes the top piece back.</source>
        <translation>0, 5 ou 1 mise ici un billet de £10, un billet de £5 ou une pièce de £1 ; Retour arrière reprend le billet ou la pièce du dessus.</translation>
    </message>
    <message>
        <source>Space or Enter rolls the dice.</source>
        <translation>Espace ou Entrée lance les dés.</translation>
    </message>
    <message>
        <source>Breaks a £10 note into two £5 notes, then a £5 note into five £1 coins. Space or Enter presses it.</source>
        <translation>Change un billet de £10 en deux billets de £5, puis un billet de £5 en cinq pièces de £1. Espace ou Entrée appuie sur le bouton.</translation>
    </message>
    <message>
        <source>Game table</source>
        <translation>Table de jeu</translation>
    </message>
    <message>
        <source>From the keyboard: Tab or the arrow keys move between the cup, the squares and Get Change; on a square, 0, 5 or 1 bets a £10 note, a £5 note or a £1 coin, and Backspace takes the top piece back.</source>
        <translation>Au clavier : Tab ou les flèches passent du gobelet aux cases et à « Monnaie » ; sur une case, 0, 5 ou 1 mise un billet de £10, un billet de £5 ou une pièce de £1, et Retour arrière reprend le billet ou la pièce du dessus.</translation>
    </message>
    <message>
        <source>From the keyboard: Space or Enter on the dice cup rolls.</source>
        <translation>Au clavier : Espace ou Entrée sur le gobelet lance les dés.</translation>
    </message>
</context>
<context>
    <name>frmHelp</name>
    <message>
        <source>Return</source>
        <translation>Retour</translation>
    </message>
    <message>
        <source>%1 emblem</source>
        <translation>Emblème de %1</translation>
    </message>
    <message>
        <source>Instructions screen</source>
        <translation>Écran des règles</translation>
    </message>
    <message>
        <source>Instructions</source>
        <translation>Règles</translation>
    </message>
    <message>
        <source>The rules of the game and how to play it. On every screen, F1 opens these instructions, F10 the menu bar, Control N starts a new game and Control Q ends the program.</source>
        <translation>Les règles du jeu et la façon de jouer. Sur chaque écran, F1 ouvre ces règles, F10 la barre de menus, Ctrl N commence une nouvelle partie et Ctrl Q quitte le programme.</translation>
    </message>
    <message>
        <source>Closes the instructions</source>
        <translation>Ferme les règles</translation>
    </message>
</context>
<context>
    <name>frmMain</name>
    <message>
        <source>Game</source>
        <translation>Jeu</translation>
    </message>
    <message>
        <source>New Game</source>
        <translation>Nouvelle partie</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Instructions</source>
        <translation>Règles du jeu</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>Assistance</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Are you sure you want to start again ?</source>
        <translation>Voulez-vous vraiment recommencer ?</translation>
    </message>
    <message>
        <source>Are you sure you want to leave %1  ?</source>
        <translation>Voulez-vous vraiment quitter %1 ?</translation>
    </message>
</context>
<context>
    <name>frmOptions</name>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Sounds Off</source>
        <translation>Sans son</translation>
    </message>
    <message>
        <source>Sounds On</source>
        <translation>Avec son</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Switches the sound effects off</source>
        <translation>Coupe les effets sonores</translation>
    </message>
    <message>
        <source>Switches the sound effects on</source>
        <translation>Active les effets sonores</translation>
    </message>
    <message>
        <source>%1 is selected. Closes the options</source>
        <translation>%1 est sélectionné. Ferme les options</translation>
    </message>
    <message>
        <source>Options screen</source>
        <translation>Écran des options</translation>
    </message>
    <message>
        <source>%1 emblem</source>
        <translation>Emblème de %1</translation>
    </message>
</context>
<context>
    <name>frmSplash</name>
    <message>
        <source>presents</source>
        <translation>présente</translation>
    </message>
    <message>
        <source>Instructions</source>
        <translation>Règles</translation>
    </message>
    <message>
        <source>Play Game</source>
        <translation>Jouer</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Title screen</source>
        <translation>Écran d&apos;accueil</translation>
    </message>
    <message>
        <source>%1 emblem</source>
        <translation>Emblème de %1</translation>
    </message>
    <message>
        <source>Opens the rules of the game and how to play it</source>
        <translation>Ouvre les règles du jeu et la façon de jouer</translation>
    </message>
    <message>
        <source>Opens the options: sound effects off or on</source>
        <translation>Ouvre les options : effets sonores coupés ou actifs</translation>
    </message>
    <message>
        <source>Closes the title screen and opens the game table</source>
        <translation>Ferme l&apos;écran d&apos;accueil et ouvre la table de jeu</translation>
    </message>
    <message>
        <source>Ends the program</source>
        <translation>Quitte le programme</translation>
    </message>
</context>
<context>
    <name>frmSupport</name>
    <message>
        <source>Support</source>
        <translation>Assistance</translation>
    </message>
    <message>
        <source>For All Support Questions</source>
        <translation>Pour toute question</translation>
    </message>
    <message>
        <source>Email Us at</source>
        <translation>Écrivez-nous à</translation>
    </message>
    <message>
        <source>Or Visit Our Web Site at</source>
        <translation>Ou visitez notre site web</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>Retour</translation>
    </message>
    <message>
        <source>Support screen</source>
        <translation>Écran d&apos;assistance</translation>
    </message>
    <message>
        <source>%1 emblem</source>
        <translation>Emblème de %1</translation>
    </message>
    <message>
        <source>Email %1</source>
        <translation>Écrire à %1</translation>
    </message>
    <message>
        <source>Opens a new message to support in your mail program</source>
        <translation>Ouvre un nouveau message à l&apos;assistance dans votre logiciel de messagerie</translation>
    </message>
    <message>
        <source>Visit %1</source>
        <translation>Visiter %1</translation>
    </message>
    <message>
        <source>Opens the web site in your browser</source>
        <translation>Ouvre le site web dans votre navigateur</translation>
    </message>
    <message>
        <source>Closes the support screen</source>
        <translation>Ferme l&apos;écran d&apos;assistance</translation>
    </message>
</context>
</TS>
