<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>IniSettingsStore</name>
    <message>
        <source>settings will not be kept: there is no home folder to keep them in</source>
        <translation>la configuración no se conservará: no hay carpeta personal donde guardarla</translation>
    </message>
    <message>
        <source>something that is not a file</source>
        <translation>algo que no es un archivo</translation>
    </message>
    <message>
        <source>a file that is not a settings file</source>
        <translation>un archivo que no es de configuración</translation>
    </message>
    <message>
        <source>settings not written: %1 links to %2, which is left as it is</source>
        <translation>configuración no escrita: %1 enlaza con %2, que se deja como está</translation>
    </message>
</context>
<context>
    <name>InstructionsDocument</name>
    <message>
        <source>heart,</source>
        <translation>corazón,</translation>
    </message>
    <message>
        <source>spade,</source>
        <translation>pica,</translation>
    </message>
    <message>
        <source>diamond,</source>
        <translation>diamante,</translation>
    </message>
    <message>
        <source>club,</source>
        <translation>trébol,</translation>
    </message>
    <message>
        <source>crown,</source>
        <translation>corona,</translation>
    </message>
    <message>
        <source>anchor</source>
        <translation>ancla</translation>
    </message>
    <message>
        <source>The Dice Faces:	</source>
        <translation>Las caras de los dados:	</translation>
    </message>
    <message>
        <source>Instructions for %1</source>
        <translation>Instrucciones de %1</translation>
    </message>
    <message>
        <source>Object of the Game</source>
        <translation>Objetivo del juego</translation>
    </message>
    <message>
        <source>%1 is a simple betting game.   The object of the game is win money.</source>
        <translation>%1 es un sencillo juego de apuestas.   El objetivo del juego es ganar dinero.</translation>
    </message>
    <message>
        <source>Game Summary</source>
        <translation>Resumen del juego</translation>
    </message>
    <message>
        <source>%1 is a game that was popular in 18th Century England, especially with British sailors.    The game is played using three special dice with the faces marked with a heart, a club, a spade, a diamond, a crown, and an anchor, and a betting mat with six places, each having one of the six dice symbols.   </source>
        <translation>%1 es un juego que fue popular en la Inglaterra del siglo XVIII, sobre todo entre los marineros británicos.    Se juega con tres dados especiales cuyas caras llevan un corazón, un trébol, una pica, un diamante, una corona y un ancla, y con un tapete de apuestas de seis casillas, cada una con uno de los seis símbolos de los dados.   </translation>
    </message>
    <message>
        <source>The Betting Mat:	         </source>
        <translation>El tapete de apuestas:	         </translation>
    </message>
    <message>
        <source>six squares: heart, spade, diamond, club, crown, anchor</source>
        <translation>seis casillas: corazón, pica, diamante, trébol, corona, ancla</translation>
    </message>
    <message>
        <source>Each player puts a wager on one or more of the spaces on the betting mat. The banker then rolls all three dice and pays out winnings based on that throw.   If any of the dice shows a symbol you placed a bet on, you get your bet back   If one of the dice shows your symbol, the banker also pays you the amount of your bet.   If two of the dice show your symbol, the banker pays you double your bet.   If all three dice show your symbol, the banker pays you three times your bet.</source>
        <translation>Cada jugador apuesta a una o más casillas del tapete de apuestas. Después, la banca tira los tres dados y paga los premios según esa tirada.   Si alguno de los dados muestra un símbolo al que ha apostado, recupera su apuesta.   Si uno de los dados muestra su símbolo, la banca le paga además el importe de su apuesta.   Si dos dados muestran su símbolo, la banca le paga el doble de su apuesta.   Si los tres dados muestran su símbolo, la banca le paga el triple de su apuesta.</translation>
    </message>
    <message>
        <source>Game Play</source>
        <translation>Cómo se juega</translation>
    </message>
    <message>
        <source>You start with a total £200, £130 in £10 notes, £60 in £5 notes, and £10 in £1 coins.</source>
        <translation>Empieza con £200 en total: £130 en billetes de £10, £60 en billetes de £5 y £10 en monedas de £1.</translation>
    </message>
    <message>
        <source>£10 Note:    </source>
        <translation>Billete de £10:    </translation>
    </message>
    <message>
        <source>picture of a £10 note</source>
        <translation>imagen de un billete de £10</translation>
    </message>
    <message>
        <source>£5 Note:    </source>
        <translation>Billete de £5:    </translation>
    </message>
    <message>
        <source>picture of a £5 note</source>
        <translation>imagen de un billete de £5</translation>
    </message>
    <message>
        <source>£1 Coin:    </source>
        <translation>Moneda de £1:    </translation>
    </message>
    <message>
        <source>picture of a £1 coin</source>
        <translation>imagen de una moneda de £1</translation>
    </message>
    <message>
        <source>Drag and drop notes or coins onto the betting mat in the center of the screen.   You may bet on more than one symbol if you wish.   Bets are limited to 5 notes or coins on any symbol.   You can move or retrieve bets already placed if you wish, as long as the dice roll has not begun.   When you are ready, click on the dice cup, and the dice will roll.   Winnings are paid out automatically.   The display of notes and coins on the table is limited to 20 of each type, so do not worry if you have more and they are not shown, they will reappear when there is space for them.</source>
        <translation>Arrastre billetes o monedas al tapete de apuestas, en el centro de la pantalla.   Si lo desea, puede apostar a más de un símbolo.   En cada símbolo caben como máximo 5 billetes o monedas.   Puede mover o retirar las apuestas ya hechas mientras no hayan empezado a rodar los dados.   Cuando esté listo, haga clic en el cubilete y los dados rodarán.   Los premios se pagan automáticamente.   La mesa muestra como máximo 20 billetes o monedas de cada tipo; si tiene más y no se ven, no se preocupe: volverán a aparecer cuando haya sitio para ellos.</translation>
    </message>
    <message>
        <source>Dragging and Dropping</source>
        <translation>Arrastrar y soltar</translation>
    </message>
    <message>
        <source>Position the mouse over the note or coin to be dragged.   Press and hold down the left mouse button.   While still holding down the left mouse button, move the mouse to drag the note or coin to the betting mat square on which you wish to bet.   The tip of the cursor arrow shows the exact location.   When you have positioned the note or coin over the betting mat, drop it on the mat by releasing the left mouse button.   Whenever you are not positioned correctly over a betting square, the cursor will show the no-drop symbol (</source>
        <translation>Sitúe el ratón sobre el billete o la moneda que quiere arrastrar.   Pulse el botón izquierdo del ratón y manténgalo pulsado.   Sin soltarlo, mueva el ratón para llevar el billete o la moneda hasta la casilla del tapete a la que quiere apostar.   La punta de la flecha del cursor indica el lugar exacto.   Cuando tenga el billete o la moneda sobre el tapete, suéltelo en él soltando el botón izquierdo del ratón.   Siempre que no esté bien situado sobre una casilla, el cursor mostrará el símbolo de prohibido (</translation>
    </message>
    <message>
        <source>a circle crossed by a bar</source>
        <translation>un círculo cruzado por una barra</translation>
    </message>
    <message>
        <source>).   If you drop while the no-drop symbol is displayed, the note or coin will return to your pile.</source>
        <translation>).   Si suelta mientras se ve ese símbolo, el billete o la moneda volverá a su montón.</translation>
    </message>
    <message>
        <source>Getting Change</source>
        <translation>Obtener cambio</translation>
    </message>
    <message>
        <source>If you run short of the lower denominations, use the &quot;Get Change&quot; button to break down the higher denomination notes.   The &quot;Get Change&quot; button is only available when there is no money on the betting mat, and you have less than 20 £5 notes or less than 20 £1 coins.</source>
        <translation>Si le faltan valores pequeños, use el botón «Cambiar» para cambiar los billetes de más valor.   El botón «Cambiar» solo está disponible cuando no hay dinero en el tapete y tiene menos de 20 billetes de £5 o menos de 20 monedas de £1.</translation>
    </message>
    <message>
        <source>Running Out of Money</source>
        <translation>Si se queda sin dinero</translation>
    </message>
    <message>
        <source>When you have no money left, a dialogue box will appear, inviting you to accept a further £200.   If you refuse, the game will end.</source>
        <translation>Cuando no le quede dinero, aparecerá un cuadro de diálogo que le ofrece otras £200.   Si lo rechaza, el juego terminará.</translation>
    </message>
    <message>
        <source>Money From Previous Games</source>
        <translation>Dinero de partidas anteriores</translation>
    </message>
    <message>
        <source>If there is any money left from your last game, it will be remembered, and at the start of a new game, a dialogue box will appear asking if you wish to play with this amount.   If you refuse, you will start with the normal £200.</source>
        <translation>Si le sobró dinero de su última partida, se recordará, y al comenzar una partida nueva aparecerá un cuadro de diálogo que le pregunta si quiere jugar con esa cantidad.   Si lo rechaza, empezará con las £200 de siempre.</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opciones</translation>
    </message>
    <message>
        <source>Sounds may be turned on and off in the Options menu.</source>
        <translation>Los sonidos se activan y desactivan en el menú «Opciones».</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>Soporte</translation>
    </message>
    <message>
        <source>Email us at </source>
        <translation>Escríbanos a </translation>
    </message>
    <message>
        <source>WebSite</source>
        <translation>Sitio web</translation>
    </message>
    <message>
        <source>Visit us at </source>
        <translation>Visítenos en </translation>
    </message>
</context>
<context>
    <name>TableAccessibility</name>
    <message>
        <source>Heart</source>
        <translation>Corazón</translation>
    </message>
    <message>
        <source>Spade</source>
        <translation>Pica</translation>
    </message>
    <message>
        <source>Diamond</source>
        <translation>Diamante</translation>
    </message>
    <message>
        <source>Club</source>
        <translation>Trébol</translation>
    </message>
    <message>
        <source>Crown</source>
        <translation>Corona</translation>
    </message>
    <message>
        <source>Anchor</source>
        <translation>Ancla</translation>
    </message>
    <message>
        <source>%1 £10 note</source>
        <translation>%1 billete de £10</translation>
    </message>
    <message>
        <source>%1 £5 note</source>
        <translation>%1 billete de £5</translation>
    </message>
    <message>
        <source>%1 £1 coin</source>
        <translation>%1 moneda de £1</translation>
    </message>
    <message>
        <source>%1 £10 notes</source>
        <translation>%1 billetes de £10</translation>
    </message>
    <message>
        <source>%1 £5 notes</source>
        <translation>%1 billetes de £5</translation>
    </message>
    <message>
        <source>%1 £1 coins</source>
        <translation>%1 monedas de £1</translation>
    </message>
    <message>
        <source>No £10 notes left</source>
        <translation>No quedan billetes de £10</translation>
    </message>
    <message>
        <source>No £5 notes left</source>
        <translation>No quedan billetes de £5</translation>
    </message>
    <message>
        <source>No £1 coins left</source>
        <translation>No quedan monedas de £1</translation>
    </message>
    <message>
        <source>bet a £10 note</source>
        <translation>apostar un billete de £10</translation>
    </message>
    <message>
        <source>bet a £5 note</source>
        <translation>apostar un billete de £5</translation>
    </message>
    <message>
        <source>bet a £1 coin</source>
        <translation>apostar una moneda de £1</translation>
    </message>
    <message>
        <source>take back the top piece</source>
        <translation>retirar el billete o la moneda de arriba</translation>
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
        <translation>Cambiado un billete de £10 por dos billetes de £5 y un billete de £5 por cinco monedas de £1</translation>
    </message>
    <message>
        <source>Changed a £10 note into two £5 notes</source>
        <translation>Cambiado un billete de £10 por dos billetes de £5</translation>
    </message>
    <message>
        <source>Changed a £5 note into five £1 coins</source>
        <translation>Cambiado un billete de £5 por cinco monedas de £1</translation>
    </message>
    <message>
        <source>New game: %1. %2</source>
        <translation>Nueva partida: %1. %2</translation>
    </message>
    <message>
        <source>Another %1. %2</source>
        <translation>Otras %1. %2</translation>
    </message>
    <message>
        <source>%1 is full: 5 pieces at most</source>
        <translation>%1 está lleno: 5 billetes o monedas como máximo</translation>
    </message>
    <message>
        <source>No bet on %1 to take back</source>
        <translation>No hay apuesta que retirar en %1</translation>
    </message>
    <message>
        <source>Bet first, then roll</source>
        <translation>Primero apueste, luego tire</translation>
    </message>
    <message>
        <source>Takes the focus, so that the keys bet here</source>
        <translation>Toma el foco para que las teclas apuesten aquí</translation>
    </message>
    <message>
        <source>%1. %2</source>
        <translation>%1. %2</translation>
    </message>
    <message>
        <source>%1: no bet. Total: %2</source>
        <translation>%1: sin apuesta. Total: %2</translation>
    </message>
    <message>
        <source>%1: %2. Total: %3</source>
        <translation>%1: %2. Total: %3</translation>
    </message>
    <message>
        <source>%1 note</source>
        <translation>%1 billete</translation>
    </message>
    <message>
        <source>%1 notes</source>
        <translation>%1 billetes</translation>
    </message>
    <message>
        <source>%1 coin</source>
        <translation>%1 moneda</translation>
    </message>
    <message>
        <source>%1 coins</source>
        <translation>%1 monedas</translation>
    </message>
    <message>
        <source>Die %1: %2</source>
        <translation>Dado %1: %2</translation>
    </message>
    <message>
        <source>die %1: %2</source>
        <translation>dado %1: %2</translation>
    </message>
    <message>
        <source>Total: %1</source>
        <translation>Total: %1</translation>
    </message>
    <message>
        <source>Dice cup, click to roll</source>
        <translation>Cubilete, haga clic para tirar</translation>
    </message>
    <message>
        <source>Dice cup</source>
        <translation>Cubilete</translation>
    </message>
</context>
<context>
    <name>frmAbout</name>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Version %1.%2.%3</source>
        <translation>Versión %1.%2.%3</translation>
    </message>
    <message>
        <source>from %1</source>
        <translation>de %1</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>Acerca de %1</translation>
    </message>
    <message>
        <source>%1 emblem</source>
        <translation>Emblema de %1</translation>
    </message>
    <message>
        <source>%1, %2. Closes the about box</source>
        <translation>%1, %2. Cierra la ventana Acerca de</translation>
    </message>
</context>
<context>
    <name>frmGame</name>
    <message>
        <source>Your Money</source>
        <translation>Su dinero</translation>
    </message>
    <message>
        <source>Ten Pound Notes</source>
        <translation>Billetes de £10</translation>
    </message>
    <message>
        <source>Five Pound Notes</source>
        <translation>Billetes de £5</translation>
    </message>
    <message>
        <source>One Pound Coins</source>
        <translation>Monedas de £1</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Drag and Drop Notes or Coins Onto the Mat Above to Bet</source>
        <translation>Para apostar, arrastre billetes o monedas al tapete</translation>
    </message>
    <message>
        <source>When Finished, Click on the Dice Cup to Roll the Dice</source>
        <translation>Después, haga clic en el cubilete para tirar los dados</translation>
    </message>
    <message>
        <source>Get Change</source>
        <translation>Cambiar</translation>
    </message>
    <message>
        <source>You Have %1 Left From a Previous Game<byte value="xd"/>
Would You Like To Start With This Amount ?</source>
        <translation>Le quedan %1 de una partida anterior.<byte value="xd"/>
¿Quiere empezar con esa cantidad?</translation>
    </message>
    <message>
        <source>%1 Bet</source>
        <translation>Apuesta %1</translation>
    </message>
    <message>
        <source>YOU LOSE</source>
        <translation>PIERDE</translation>
    </message>
    <message>
        <source>WIN %1</source>
        <translation>PREMIO %1</translation>
    </message>
    <message>
        <source>You Have No Money Left<byte value="xd"/>
Would You Like Another £200 ?</source>
        <translation>No le queda dinero.<byte value="xd"/>
¿Quiere otras £200?</translation>
    </message>
    <message>
        <source>0, 5 or 1 bets a £10 note, a £5 note or a £1 coin here; Backspace takes the top piece back.</source>
        <translation>0, 5 o 1 apuesta aquí un billete de £10, un billete de £5 o una moneda de £1; Retroceso retira el billete o la moneda de arriba.</translation>
    </message>
    <message>
        <source>Space or Enter rolls the dice.</source>
        <translation>Espacio o Intro tira los dados.</translation>
    </message>
    <message>
        <source>Breaks a £10 note into two £5 notes, then a £5 note into five £1 coins. Space or Enter presses it.</source>
        <translation>Cambia un billete de £10 por dos billetes de £5 y después un billete de £5 por cinco monedas de £1. Espacio o Intro pulsa el botón.</translation>
    </message>
    <message>
        <source>Game table</source>
        <translation>Mesa de juego</translation>
    </message>
    <message>
        <source>From the keyboard: Tab or the arrow keys move between the cup, the squares and Get Change; on a square, 0, 5 or 1 bets a £10 note, a £5 note or a £1 coin, and Backspace takes the top piece back.</source>
        <translation>Con el teclado: Tab o las flechas pasan entre el cubilete, las casillas y «Cambiar»; en una casilla, 0, 5 o 1 apuesta un billete de £10, un billete de £5 o una moneda de £1, y Retroceso retira el billete o la moneda de arriba.</translation>
    </message>
    <message>
        <source>From the keyboard: Space or Enter on the dice cup rolls.</source>
        <translation>Con el teclado: Espacio o Intro en el cubilete tira los dados.</translation>
    </message>
</context>
<context>
    <name>frmHelp</name>
    <message>
        <source>Return</source>
        <translation>Volver</translation>
    </message>
    <message>
        <source>%1 emblem</source>
        <translation>Emblema de %1</translation>
    </message>
    <message>
        <source>Instructions screen</source>
        <translation>Pantalla de reglas</translation>
    </message>
    <message>
        <source>Instructions</source>
        <translation>Reglas</translation>
    </message>
    <message>
        <source>The rules of the game and how to play it. On every screen, F1 opens these instructions, F10 the menu bar, Control N starts a new game and Control Q ends the program.</source>
        <translation>Las reglas del juego y cómo se juega. En cualquier pantalla, F1 abre estas reglas, F10 la barra de menús, Control N empieza una partida nueva y Control Q cierra el programa.</translation>
    </message>
    <message>
        <source>Closes the instructions</source>
        <translation>Cierra las reglas</translation>
    </message>
</context>
<context>
    <name>frmMain</name>
    <message>
        <source>Game</source>
        <translation>Juego</translation>
    </message>
    <message>
        <source>New Game</source>
        <translation>Nueva partida</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opciones</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>Instructions</source>
        <translation>Instrucciones</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>Soporte</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Are you sure you want to start again ?</source>
        <translation>¿Seguro que quiere empezar de nuevo?</translation>
    </message>
    <message>
        <source>Are you sure you want to leave %1  ?</source>
        <translation>¿Seguro que quiere salir de %1?</translation>
    </message>
</context>
<context>
    <name>frmOptions</name>
    <message>
        <source>Options</source>
        <translation>Opciones</translation>
    </message>
    <message>
        <source>Sounds Off</source>
        <translation>Sin sonido</translation>
    </message>
    <message>
        <source>Sounds On</source>
        <translation>Con sonido</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Switches the sound effects off</source>
        <translation>Desactiva los efectos de sonido</translation>
    </message>
    <message>
        <source>Switches the sound effects on</source>
        <translation>Activa los efectos de sonido</translation>
    </message>
    <message>
        <source>%1 is selected. Closes the options</source>
        <translation>%1 está seleccionado. Cierra las opciones</translation>
    </message>
    <message>
        <source>Options screen</source>
        <translation>Pantalla de opciones</translation>
    </message>
    <message>
        <source>%1 emblem</source>
        <translation>Emblema de %1</translation>
    </message>
</context>
<context>
    <name>frmSplash</name>
    <message>
        <source>presents</source>
        <translation>presenta</translation>
    </message>
    <message>
        <source>Instructions</source>
        <translation>Reglas</translation>
    </message>
    <message>
        <source>Play Game</source>
        <translation>Jugar</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opciones</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Title screen</source>
        <translation>Pantalla de inicio</translation>
    </message>
    <message>
        <source>%1 emblem</source>
        <translation>Emblema de %1</translation>
    </message>
    <message>
        <source>Opens the rules of the game and how to play it</source>
        <translation>Abre las reglas del juego y cómo se juega</translation>
    </message>
    <message>
        <source>Opens the options: sound effects off or on</source>
        <translation>Abre las opciones: efectos de sonido sí o no</translation>
    </message>
    <message>
        <source>Closes the title screen and opens the game table</source>
        <translation>Cierra la pantalla de inicio y abre la mesa de juego</translation>
    </message>
    <message>
        <source>Ends the program</source>
        <translation>Cierra el programa</translation>
    </message>
</context>
<context>
    <name>frmSupport</name>
    <message>
        <source>Support</source>
        <translation>Soporte</translation>
    </message>
    <message>
        <source>For All Support Questions</source>
        <translation>Para cualquier consulta</translation>
    </message>
    <message>
        <source>Email Us at</source>
        <translation>Escríbanos a</translation>
    </message>
    <message>
        <source>Or Visit Our Web Site at</source>
        <translation>O visite nuestro sitio web</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>Volver</translation>
    </message>
    <message>
        <source>Support screen</source>
        <translation>Pantalla de soporte</translation>
    </message>
    <message>
        <source>%1 emblem</source>
        <translation>Emblema de %1</translation>
    </message>
    <message>
        <source>Email %1</source>
        <translation>Escribir a %1</translation>
    </message>
    <message>
        <source>Opens a new message to support in your mail program</source>
        <translation>Abre un mensaje nuevo al soporte en su programa de correo</translation>
    </message>
    <message>
        <source>Visit %1</source>
        <translation>Visitar %1</translation>
    </message>
    <message>
        <source>Opens the web site in your browser</source>
        <translation>Abre el sitio web en su navegador</translation>
    </message>
    <message>
        <source>Closes the support screen</source>
        <translation>Cierra la pantalla de soporte</translation>
    </message>
</context>
</TS>
