/*
 * Supplies the bilingual user guide as one finished HTML page in Latin-1 bytes. The whole page,
 * Dutch half first and English half second, is a single constant text in the program, so no guide
 * file has to be found or read at run time. The one public function decodes that text and encodes
 * it again in the character set the page declares in its own head. Nothing is filled in on the
 * way: drive letters, paths and limits stand in the text as typed. No state is kept between calls,
 * so calls need no particular order.
 */
#include "UserGuide.h"

#include <QString>

namespace install {

namespace {

// A raw string, so the backslashes in the DOS paths stay single: in an ordinary literal the \U of
// C:\TRAKON\USERNav5.HTM would be read as a character code and not compile. The text ends at the
// first closing parenthesis followed by html and a double quote, so that sequence must not occur
// inside the page. Line breaks and trailing blanks are kept, which matters in the pre blocks: the
// second line of the sample corner file is "Bitmap " with its blank. The two halves repeat each
// other chapter by chapter and refer to chapters by number, so a change or renumbering belongs in
// both.
const char* const Page = R"html(<!DOCTYPE html>
<html lang="nl">
<head>
<meta charset="iso-8859-1">
<title>KVL Navigator - Gebruiksaanwijzing / User guide</title>
<style>
body { font-family: sans-serif; max-width: 60em; margin: 1em auto; padding: 0 1em; line-height: 1.4; }
h1 { border-bottom: 3px solid #1c5a1c; }
h2 { color: #1c5a1c; margin-top: 2em; }
table { border-collapse: collapse; margin: 0.5em 0; }
td, th { border: 1px solid #999; padding: 0.2em 0.5em; vertical-align: top; text-align: left; }
th { background: #e8efe8; }
pre, code { background: #f3f3f3; }
pre { padding: 0.5em; }
.lang { font-size: 1.1em; }
</style>
</head>
<body>
<h1>KVL Navigator</h1>
<p class="lang"><a href="#nl">Nederlands</a> | <a href="#en">English</a></p>

<!-- ================================================================== -->
<h1 id="nl">Gebruiksaanwijzing</h1>

<p>De navigator toont uw positie op een kaart die u zelf hebt gescand of getekend. Een GPS-ontvanger
aan een seriele poort stuurt NMEA-zinnen; de navigator toont tijd, datum, snelheid, koers en positie,
zet een kruis op de kaart, schuift de kaart mee, zoekt zelf de volgende kaart, bewaart de gereden
route en spreekt snelheid, koers en positie uit. Het instellingenprogramma (knop SETUP) regelt taal,
eenheden, poort, geluid en de rest.</p>

<h2>1. Waar alles staat</h2>
<table>
<tr><th>Bestand of map</th><th>Inhoud</th></tr>
<tr><td><code>C:\TRAKON\Orbelin.exe</code></td><td>de navigator</td></tr>
<tr><td><code>C:\TRAKON\Kelvaro.EXE</code></td><td>het instellingenprogramma</td></tr>
<tr><td><code>C:\TRAKON\USERNav5.HTM</code></td><td>deze gebruiksaanwijzing</td></tr>
<tr><td><code>C:\WINDOWS\QUIMBLE.DLL</code></td><td>alle instellingen (145 tekens); alleen het
instellingenprogramma schrijft dit bestand, bij het afsluiten met STOP</td></tr>
<tr><td><code>C:\TRAKON\GELUID\</code></td><td>de gesproken meldingen in het Nederlands (WAV)</td></tr>
<tr><td><code>C:\TRAKON\SOUND\</code></td><td>dezelfde meldingen in het Engels</td></tr>
<tr><td><code>C:\TRAKON\ROUTE1.KVL</code></td><td>het routelogboek: de gereden routes</td></tr>
<tr><td><code>C:\TRAKON\Autoload.KVL</code></td><td>de kaartdatabase voor het automatisch zoeken</td></tr>
<tr><td><code>C:\KAARTEN\</code></td><td>de demokaarten (als die zijn geinstalleerd)</td></tr>
</table>
<p>Is de software op schijf D geinstalleerd, lees dan overal <code>D:</code> in plaats van
<code>C:</code>. Onder Linux zijn de schijven mappen van de installatie: <code>C:</code> is
<code>$TRAKON_PREFIX/drive_c</code> (standaard <code>~/.trakon/drive_c</code>), <code>D:</code> is
<code>drive_d</code> en <code>Z:</code> is de hoofdmap <code>/</code> van de computer.</p>

<h2>2. De GPS-ontvanger aansluiten</h2>
<p>De navigator leest de ontvanger via COM1 tot en met COM4 (instelling COM. in het
instellingenprogramma, standaard COM1, 4800 baud, 8 databits, 1 stopbit, geen pariteit). Onder Linux is
COM<i>n</i> de koppeling <code>dosdevices/com<i>n</i></code> in de installatiemap; zonder koppeling is
het <code>/dev/ttyS<i>n-1</i></code>. Een USB-ontvanger koppelt u zo aan COM1:</p>
<pre>ln -sfn /dev/ttyUSB0 ~/.trakon/dosdevices/com1</pre>
<p>Uw gebruiker moet de seriele poort mogen openen: zet hem in de groep <code>dialout</code> en meld
daarna opnieuw aan:</p>
<pre>sudo usermod -aG dialout $USER</pre>
<p>Deelt gpsd de ontvanger met andere programma's, koppel COM1 dan aan het adres van gpsd; de navigator
vraagt gpsd om de zinnen van de ontvanger zoals ze binnenkomen (baudrate en pariteit tellen dan niet).
Draait gpsd niet, of valt hij weg, dan stopt de navigatie met de waarschuwing van de ontvanger, met gpsd
en zijn adres erin:</p>
<pre>ln -sfn gpsd://localhost:2947 ~/.trakon/dosdevices/com1</pre>
<p>Zonder ontvanger kunt u de GPS-simulator gebruiken; hij rijdt een route over de demokaarten en
koppelt zichzelf als COM1:</p>
<pre>gpssim --prefix ~/.trakon --com 1 --demo-route</pre>

<h2>3. Het hoofdvenster van de navigator</h2>
<p>Na het starten verschijnt een radarbeeld tot u een kaart laadt. Links staan de uitlezingen en
knoppen, rechts de kaart met de schuifbalken en in de hoeken de coordinaten van de kaarthoeken. Onderaan
links staat de statusregel: daar meldt de navigator wat hij doet.</p>
<table>
<tr><th>Knop of veld</th><th>Functie</th></tr>
<tr><td>Snelheid, eenheid, koers, windrichting</td><td>snelheid in kmh, mph of kts; koers in graden en als
kompasrichting (N, NO, O, ZO, Z, ZW, W, NW)</td></tr>
<tr><td>N/Z, O/W, breedte, lengte</td><td>de positie in decimale graden. Een klik op een positieveld stopt
navigeren of route afspelen; een dubbelklik maakt het veld leeg, zodat u een positie kunt typen voor
LaLo</td></tr>
<tr><td>X, Y</td><td>de positie in pixels van de kaart; dubbelklik maakt leeg voor de knop XY</td></tr>
<tr><td>Tijd, datum</td><td>tijd en datum van de GPS (tijd plus de GMT-verschuiving uit de instellingen)</td></tr>
<tr><td>AUTO</td><td>opent het paneel voor kaarttitel, kalibratie en kaartdatabase</td></tr>
<tr><td>ZOEK</td><td>zoekt in de kaartdatabase de kaart waarop de positie uit de positievelden ligt</td></tr>
<tr><td>o &nbsp; - &nbsp; +</td><td>hele kaart; een niveau uitzoomen; een niveau inzoomen (niveau 0 tot 5)</td></tr>
<tr><td>RTE</td><td>route afspelen aan of uit: toont een gereden route uit ROUTE1.KVL, of een GPS-trackbestand
als bij G/KVL "GARMIN" is gekozen</td></tr>
<tr><td>XY</td><td>gaat naar de getypte pixel (X, Y) van de kaart</td></tr>
<tr><td>LaLo</td><td>gaat naar de getypte breedte en lengte (decimale graden met komma, bijvoorbeeld
52,0907)</td></tr>
<tr><td>LAAD</td><td>laadt een kaart (BMP) met haar hoekbestand; de map van die kaart wordt de kaartmap</td></tr>
<tr><td>NAV</td><td>start navigeren met de GPS-ontvanger; nogmaals NAV stopt het</td></tr>
<tr><td>?</td><td>opent deze gebruiksaanwijzing</td></tr>
<tr><td>SETUP</td><td>start het instellingenprogramma en neemt de nieuwe instellingen over als het sluit</td></tr>
<tr><td>STOP</td><td>stopt navigeren of route afspelen; zonder lopende functie sluit het de navigator</td></tr>
</table>
<p>Paneel AUTO: het gele veld is de kaarttitel (dubbelklik maakt het leeg); AUTO bouwt de kaartdatabase;
CALIBR. kalibreert de geladen kaart; TERUG sluit het paneel.</p>
<p>Paneel route afspelen (na RTE): de twee schuifbalken kiezen het begin (uren en minuten terug vanaf nu,
getoond in het tekstveld), PLAY start het afspelen, de schuif kiest de snelheid (stap in het kwadraat:
3 toont elk negende punt) en de balk toont de voortgang. Het vakje "Moving map" laat de kaart
meeschuiven.</p>

<h2>4. Toetsen</h2>
<table>
<tr><th>Toets</th><th>Functie</th></tr>
<tr><td>Esc</td><td>sluit de navigator meteen</td></tr>
<tr><td>O / W</td><td>X-correctie 20 groter / kleiner (oost / west, tussen -800 en 800)</td></tr>
<tr><td>N / Z</td><td>Y-correctie 20 groter / kleiner (noord / zuid)</td></tr>
<tr><td>G</td><td>geluid aan of uit</td></tr>
<tr><td>I / U</td><td>een niveau inzoomen / uitzoomen</td></tr>
<tr><td>0 tot 9</td><td>tijdens navigeren of afspelen: naar zoomniveau 0 tot 5 (hogere cijfers gaan naar het
hoogste niveau); anders typt u cijfers gewoon in een veld</td></tr>
<tr><td>K / M / T</td><td>snelheid in kmh / mph / knopen</td></tr>
</table>
<p>Wat u met toetsen verandert, geldt tot het einde van deze sessie of tot SETUP; het wordt niet in de
instellingen bewaard.</p>

<h2>5. Kaarten laden</h2>
<p>Een kaart is een Windows-bitmap (<code>.bmp</code>) met daarnaast een hoekbestand met dezelfde naam en
de extensie <code>.dbm</code> of <code>.des</code> (<code>.dbm</code> gaat voor). Kies LAAD en selecteer de
bitmap. Staat er een <code>.WAV</code> met dezelfde naam naast, dan wordt de kaartnaam uitgesproken.</p>
<p>Het hoekbestand is een tekstbestand met regels die eindigen op CR LF:</p>
<pre>Amsterdam Utrecht
Bitmap 
KVL
520480N0044200E, 0 , 6000
522400N0052400E, 8000, 0
</pre>
<table>
<tr><th>Regel</th><th>Inhoud</th></tr>
<tr><td>1</td><td>de kaarttitel</td></tr>
<tr><td>2, 3</td><td>vrije tekst (de kalibratie schrijft "Bitmap " en "KVL")</td></tr>
<tr><td>4</td><td>referentiepunt A, linksonder: breedte, lengte, komma, pixel x, komma, pixel y</td></tr>
<tr><td>5</td><td>referentiepunt B, rechtsboven, in dezelfde vorm</td></tr>
</table>
<p>Een breedte is twee cijfers graden, dan de minuten maal 100 in vier cijfers, dan N of S:
<code>520480N</code> is 52 graden 4,80 minuten noord. Een lengte is drie cijfers graden, de minuten maal
100 en E of W: <code>0044200E</code> is 4 graden 42,00 minuten oost. Er staan geen spaties of punten in.
Punt A moet links onder punt B liggen. Liggen de punten niet op de hoeken van de bitmap, dan rekent de
navigator de randen zelf uit.</p>

<h2>6. Een nieuwe kaart kalibreren</h2>
<ol>
<li>Laad de bitmap met LAAD (de melding over het ontbrekende hoekbestand kunt u wegklikken).</li>
<li>Open het paneel met AUTO, dubbelklik op het gele veld en typ de kaarttitel.</li>
<li>Druk op CALIBR. en lees de instructie.</li>
<li>Typ breedte en lengte van een bekend punt in de positievelden (decimale graden met een komma) en
klik dat punt met de linker muisknop op de kaart aan.</li>
<li>Doe hetzelfde voor een tweede punt, ver van het eerste, zowel in hoogte als in breedte.</li>
<li>De navigator toont de uitgerekende hoeken en schrijft het hoekbestand <code>.dbm</code> naast de bitmap.
Laad de kaart opnieuw om het te gebruiken.</li>
</ol>
<p>Voor het automatisch zoeken moet het hoekbestand ook als <code>.des</code> bestaan: kopieer het
<code>.dbm</code>-bestand naar dezelfde naam met extensie <code>.des</code>.</p>
<p>Is de kaart al gekalibreerd voor een ander kaartprogramma, met een <code>.map</code>-bestand
(OziExplorer, datum WGS 84, projectie Latitude/Longitude) of een world file (<code>.bpw</code>,
<code>.bmpw</code>, <code>.wld</code>, in graden), dan schrijft de opdracht
<code>trakon-mapimport KAART.map</code> het hoekbestand <code>.des</code> naast de bitmap. Ze meldt hoeveel
pixels de punten afwijken en weigert boven 5 pixels (een gedraaide kaart of een andere projectie).</p>

<h2>7. De kaartdatabase en automatisch zoeken</h2>
<p>Laad een willekeurige kaart uit uw kaartmap, open het AUTO-paneel en druk op AUTO: de navigator leest
alle <code>.des</code>-bestanden van die map en bewaart hun randen in <code>C:\TRAKON\Autoload.KVL</code>.
Daarna zoekt ZOEK de kaart bij de getypte positie, en tijdens navigeren laadt de navigator zelf de
volgende kaart als u van de kaart af rijdt en AUTO ZOEK in de instellingen aan staat. Van overlappende
kaarten wint de eerste in de map (op naam). Houd het pad kort: de database bewaart 36 tekens, dus
<code>C:\KAARTEN\DETAIL1.des</code> past, een diep pad niet. Bouw de database opnieuw na het toevoegen
van kaarten.</p>

<h2>8. Navigeren</h2>
<p>Sluit de ontvanger aan (hoofdstuk 2), laad een kaart en druk op NAV. De uitlezingen, de wijzers en het
kruis volgen elke GPS-positie; bij "Moving map" schuift een ingezoomde kaart mee. Valt de positie buiten
de kaart, dan meldt de statusregel " OUT OF RANGE!!" of zoekt de navigator de volgende kaart. Met geluid
aan spreekt hij snelheid, koers en positie uit, zoals ingesteld op de pagina GELUID. Boven 150 hoort u
"Te hard!". STOP, NAV of een klik op een positieveld stopt het navigeren. Staat ROUTE aan, dan wordt de
route in <code>ROUTE1.KVL</code> bewaard (in blokken van 501 punten).</p>
<h3>Een rit opnieuw bekijken</h3>
<p>Staat G/KVL op KVL, dan opent RTE het paneel route afspelen. Kies met de schuifbalken hoeveel uren en
minuten terug de rit begon (het tekstveld toont dat moment; 60 minuten worden een uur), zet de schuif op
1 om elk punt te zien en druk op PLAY. Het kruis rijdt de opgeslagen rit na, zo'n 60 punten per seconde,
met datum, tijd, positie, koers en snelheid zoals ze toen waren; met "Moving map" en een ingezoomde kaart
schuift de kaart mee. Aan het eind staat kort "Zoeken klaar!" in het tekstveld, of "Geen Routedata!" als
er na het gekozen moment niets is opgeslagen. RTE, STOP, NAV, Escape, een schuifbalk of een klik op een
positieveld stopt het afspelen; PLAY begint weer vooraan. RTE of STOP sluit daarna het paneel.</p>
<p>Staat G/KVL op GARMIN, dan vraagt RTE om een trackbestand van een GPS-ontvanger: een PCX5-bestand
(<code>.trk</code>), een bestand met decimale graden waarvan de naam op kleine letters
<code>txt</code> eindigt, of een GPX-bestand (<code>.gpx</code>, GPX 1.0 of 1.1: tracks en routes). De
tijden van GPX staan in UTC en worden met de tijdzone (GMT) van de instellingen getoond; een GPX-bestand
met een fout erin wordt helemaal niet getoond, en de melding noemt de regel van de fout. De navigator toont elk punt op de kaart, met koers en snelheid berekend uit de
punten, en meldt " ROUTE-PLAY GEREED " na het laatste punt. Regeleinden van Windows, Unix en oude Macs
worden alle gelezen. Routeafspeelsnelheid (instellingenprogramma) toont om de zoveel regels een punt.</p>
<p>De opdracht <code>trakon-route -o rit.gpx</code> schrijft de bewaarde routes als GPX (voor andere
kaartprogramma's), <code>trakon-route --csv</code> als tabel en <code>trakon-route --summary</code> geeft
begin, einde, aantal punten en afstand. De tijden worden UTC volgens de tijdzone van de computer, of
volgens <code>--utc-offset</code>.</p>

<h2>9. Het instellingenprogramma</h2>
<p>SETUP start het instellingenprogramma; u kunt het ook los starten. Elke knop stapt door de waarden
van een instelling en toont de waarde in het vakje ernaast; met "Spreek" aangevinkt wordt elke keuze
uitgesproken. STOP bewaart alles en sluit; het sluitkruisje van het venster vraagt eerst en sluit dan
<b>zonder</b> te bewaren.</p>
<table>
<tr><th>Pagina</th><th>Knoppen en schuiven</th></tr>
<tr><td>bovenaan</td><td>CD-ROM: de kaartsoort (7 = uw eigen bitmaps); ALGEMEEN, POORTEN, KAARTEN, GELUID,
DIVERSE en de tabs: kies een pagina (de knoppen spreken ook een samenvatting uit); Spreek; STOP; het
klokje met GMT+ (uren bij de GPS-tijd opgeteld), de knop die de tijd uitspreekt en de knop die de datum
uitspreekt</td></tr>
<tr><td>Algemeen</td><td>EENH: kmh, mph, kts; TAAL: Nederlands of Engels; AUTO: Windows automatisch
sluiten (uit, direct, afmelden); de twee schuifbalken: X- en Y-correctie van de positie (-200 tot 200)</td></tr>
<tr><td>Poorten</td><td>BAUD: 300 tot 33600; PARITY: 0 of 1 (het aantal stopbits); BITS: 4 tot 8; COM.: COM1
tot COM4; DEFAULT WAARDEN: 4800, 1, 8, COM1</td></tr>
<tr><td>Kaart</td><td>G/KVL: routes uit het eigen logboek (KVL) of uit GPS-trackbestanden (GARMIN); ROUTE:
routes wel of niet bewaren; TOON ROUTE: bewegende kaart, lange lijn of beide; PLEK: waar de informatie
staat (bij kaartsoort 1 en 2) of de schuif Kruisgrootte (0 tot 20, bij de andere kaartsoorten)</td></tr>
<tr><td>Geluid</td><td>GELUID aan of uit; Afspeelsnelheid; Interval en Aantal plaatsnamen voor "waar ben
ik"; de vakjes: snelheid, koers, positie, waarschuwing (Pasop), het eenheidswoord, het woord graden, het
woord positie, de kompasrichting, WAAR BEN IK, richting, afstand, X,Y tonen</td></tr>
<tr><td>Diverse</td><td>KEYB.: klein of groot schermtoetsenbord; MENU: klein, hoog of fraai; KLEUR:
kleur of zwart-wit; Routeafspeelsnelheid; AUTO ZOEK: automatisch de volgende kaart zoeken</td></tr>
</table>
<p><b>Spraakbesturing.</b> Met het spraakherkenningsprogramma FreeSpeech in dicteermodus klikt u op het
tekstveld voor gesproken opdrachten en zegt u bijvoorbeeld: "algemeen", "poorten", "kaart", "geluid",
"diverse" (pagina kiezen), "ja" (volgende onderdeel), "nee" (waarde veranderen), "verander" (waarde
noemen), "tijd", "datum", "help", "naam", "computer" (laatste melding herhalen) en "stop" (bewaren en
sluiten). Start daarvoor eerst <code>freespeech</code> (met een microfoon; zonder microfoon hoort
<code>freespeech --wav MAP</code> elk WAV-bestand dat in MAP verschijnt, of typt u de opdracht in zijn
tekstveld) en daarna KELVARO; <code>freespeech --help</code> vertelt meer.</p>

<h2>10. Meldingen</h2>
<table>
<tr><th>Melding</th><th>Oplossing</th></tr>
<tr><td>SETUP ERROR / Needed files NOT found</td><td>installeer opnieuw in C:\TRAKON of D:\TRAKON
(trakon-install)</td></tr>
<tr><td>Geen bijbehorende file met hoek-coordinaten</td><td>maak een hoekbestand (hoofdstuk 5) of
kalibreer de kaart (hoofdstuk 6)</td></tr>
<tr><td>Bestand 'AUTOLOAD.KVL' niet gevonden</td><td>laad een kaart uit de kaartmap en druk op AUTO in het
AUTO-paneel</td></tr>
<tr><td>Kaart niet gevonden, ondanks dat naam wel vermeld in de database</td><td>bouw de database opnieuw
met AUTO</td></tr>
<tr><td>" OUT OF RANGE!!"</td><td>de positie ligt niet op de kaart; zet AUTO ZOEK aan of laad een andere
kaart</td></tr>
<tr><td>geen GPS-gegevens</td><td>controleer de COM-koppeling, de groep dialout en de baudsnelheid</td></tr>
</table>

<!-- ================================================================== -->
<h1 id="en">User guide</h1>

<p>The navigator shows your position on a map that you have scanned or drawn yourself. A GPS receiver on
a serial port sends NMEA sentences; the navigator shows time, date, speed, course and position, puts a
cross on the map, scrolls the map along, finds the next map by itself, keeps the route driven and speaks
speed, course and position. The settings program (SETUP button) sets language, units, port, sound and
the rest.</p>

<h2>1. Where everything is</h2>
<table>
<tr><th>File or folder</th><th>Contents</th></tr>
<tr><td><code>C:\TRAKON\Orbelin.exe</code></td><td>the navigator</td></tr>
<tr><td><code>C:\TRAKON\Kelvaro.EXE</code></td><td>the settings program</td></tr>
<tr><td><code>C:\TRAKON\USERNav5.HTM</code></td><td>this user guide</td></tr>
<tr><td><code>C:\WINDOWS\QUIMBLE.DLL</code></td><td>all settings (145 characters); only the settings
program writes this file, when it ends through STOP</td></tr>
<tr><td><code>C:\TRAKON\GELUID\</code></td><td>the spoken prompts in Dutch (WAV)</td></tr>
<tr><td><code>C:\TRAKON\SOUND\</code></td><td>the same prompts in English</td></tr>
<tr><td><code>C:\TRAKON\ROUTE1.KVL</code></td><td>the route log: the routes driven</td></tr>
<tr><td><code>C:\TRAKON\Autoload.KVL</code></td><td>the map database for the automatic map search</td></tr>
<tr><td><code>C:\KAARTEN\</code></td><td>the demo maps (when installed)</td></tr>
</table>
<p>When the software is installed on drive D, read <code>D:</code> for <code>C:</code> everywhere. On
Linux the drives are folders of the installation: <code>C:</code> is <code>$TRAKON_PREFIX/drive_c</code>
(by default <code>~/.trakon/drive_c</code>), <code>D:</code> is <code>drive_d</code> and <code>Z:</code>
is the computer's root folder <code>/</code>.</p>

<h2>2. Connecting the GPS receiver</h2>
<p>The navigator reads the receiver through COM1 to COM4 (COM. in the settings program; by default COM1,
4800 baud, 8 data bits, 1 stop bit, no parity). On Linux COM<i>n</i> is the link
<code>dosdevices/com<i>n</i></code> in the installation folder; without a link it is
<code>/dev/ttyS<i>n-1</i></code>. Link a USB receiver as COM1 like this:</p>
<pre>ln -sfn /dev/ttyUSB0 ~/.trakon/dosdevices/com1</pre>
<p>Your user must be allowed to open serial ports: add it to the group <code>dialout</code> and log in
again:</p>
<pre>sudo usermod -aG dialout $USER</pre>
<p>When gpsd shares the receiver with other programs, link COM1 to gpsd's address instead; the navigator
asks gpsd for the receiver's sentences as they come (baud rate and parity do not apply then). A gpsd that
is not running or goes away stops navigation with the receiver's warning, naming gpsd and its address:</p>
<pre>ln -sfn gpsd://localhost:2947 ~/.trakon/dosdevices/com1</pre>
<p>Without a receiver, use the GPS simulator; it drives a route across the demo maps and links itself as
COM1:</p>
<pre>gpssim --prefix ~/.trakon --com 1 --demo-route</pre>

<h2>3. The navigator's main window</h2>
<p>After the start a radar screen shows until you load a map. On the left are the read-outs and buttons,
on the right the map with its scroll bars and the coordinates of the map's corners. At the bottom left is
the status line, where the navigator tells what it does.</p>
<table>
<tr><th>Button or field</th><th>What it does</th></tr>
<tr><td>Speed, unit, course, compass</td><td>speed in kmh, mph or kts; course in degrees and as compass
text (N, NO, O, ZO, Z, ZW, W, NW: the Dutch letters, O is east and Z is south)</td></tr>
<tr><td>N/S, E/W, latitude, longitude</td><td>the position in decimal degrees. A click on a position box
stops navigation or route play-back; a double click empties the box so that you can type a position for
LaLo</td></tr>
<tr><td>X, Y</td><td>the position in map pixels; a double click empties the box for the XY button</td></tr>
<tr><td>Time, date</td><td>time and date of the GPS (time plus the GMT offset of the settings)</td></tr>
<tr><td>AUTO</td><td>opens the panel for map title, calibration and map database</td></tr>
<tr><td>FIND</td><td>searches the map database for the map that holds the position in the position boxes</td></tr>
<tr><td>o &nbsp; - &nbsp; +</td><td>whole map; zoom out one level; zoom in one level (levels 0 to 5)</td></tr>
<tr><td>RTE</td><td>route play-back on or off: shows a route from ROUTE1.KVL, or a GPS track file when
G/KVL is set to "GARMIN"</td></tr>
<tr><td>XY</td><td>goes to the typed map pixel (X, Y)</td></tr>
<tr><td>LaLo</td><td>goes to the typed latitude and longitude (decimal degrees with a comma, for example
52,0907)</td></tr>
<tr><td>LOAD</td><td>loads a map (BMP) with its corner file; the map's folder becomes the map folder</td></tr>
<tr><td>NAV</td><td>starts navigation with the GPS receiver; NAV again stops it</td></tr>
<tr><td>?</td><td>opens this user guide</td></tr>
<tr><td>SETUP</td><td>starts the settings program and takes over the new settings when it closes</td></tr>
<tr><td>STOP</td><td>stops navigation or route play-back; with nothing running it closes the navigator</td></tr>
</table>
<p>AUTO panel: the yellow box is the map title (a double click empties it); AUTO builds the map database;
CALIBR. calibrates the loaded map; BACK closes the panel.</p>
<p>Route play-back panel (after RTE): the two scroll bars choose the start (hours and minutes back from
now, shown in the text box), PLAY starts the play-back, the slider sets the speed (the step is its
square: 3 shows every ninth point) and the bar shows the progress. The box "Moving map" makes the map
follow.</p>

<h2>4. Keys</h2>
<table>
<tr><th>Key</th><th>What it does</th></tr>
<tr><td>Esc</td><td>closes the navigator at once</td></tr>
<tr><td>O / W</td><td>X correction 20 up / down (Dutch oost / west, between -800 and 800)</td></tr>
<tr><td>N / Z</td><td>Y correction 20 up / down (Dutch noord / zuid)</td></tr>
<tr><td>G</td><td>sound on or off</td></tr>
<tr><td>I / U</td><td>zoom in / out one level</td></tr>
<tr><td>0 to 9</td><td>while navigating or playing a route: zoom level 0 to 5 (higher digits go to the highest
level); otherwise digits are typed into a box</td></tr>
<tr><td>K / M / T</td><td>speed in kmh / mph / knots</td></tr>
</table>
<p>What you change with keys lasts until the end of the session or until SETUP; it is not kept in the
settings.</p>

<h2>5. Loading maps</h2>
<p>A map is a Windows bitmap (<code>.bmp</code>) with a corner file beside it of the same name and the
extension <code>.dbm</code> or <code>.des</code> (<code>.dbm</code> comes first). Press LOAD and choose the
bitmap. When a <code>.WAV</code> of the same name lies beside it, the map's name is spoken.</p>
<p>The corner file is a text file whose lines end in CR LF:</p>
<pre>Amsterdam Utrecht
Bitmap 
KVL
520480N0044200E, 0 , 6000
522400N0052400E, 8000, 0
</pre>
<table>
<tr><th>Line</th><th>Contents</th></tr>
<tr><td>1</td><td>the map title</td></tr>
<tr><td>2, 3</td><td>free text (calibration writes "Bitmap " and "KVL")</td></tr>
<tr><td>4</td><td>reference point A, lower left: latitude, longitude, comma, pixel x, comma, pixel y</td></tr>
<tr><td>5</td><td>reference point B, upper right, in the same form</td></tr>
</table>
<p>A latitude is two digits of degrees, then the minutes times 100 in four digits, then N or S:
<code>520480N</code> is 52 degrees 4.80 minutes north. A longitude is three digits of degrees, the minutes
times 100 and E or W: <code>0044200E</code> is 4 degrees 42.00 minutes east. There are no blanks or
points in them. Point A must lie below and left of point B. When the points are not the bitmap's
corners, the navigator works out the edges itself.</p>

<h2>6. Calibrating a new map</h2>
<ol>
<li>Load the bitmap with LOAD (dismiss the message about the missing corner file).</li>
<li>Open the panel with AUTO, double-click the yellow box and type the map title.</li>
<li>Press CALIBR. and read the instruction.</li>
<li>Type latitude and longitude of a known point into the position boxes (decimal degrees with a comma)
and click that point on the map with the left mouse button.</li>
<li>Do the same for a second point, far from the first both across and up.</li>
<li>The navigator shows the corners it worked out and writes the corner file <code>.dbm</code> beside the
bitmap. Load the map again to use it.</li>
</ol>
<p>For the automatic search the corner file must also exist as <code>.des</code>: copy the
<code>.dbm</code> file to the same name with the extension <code>.des</code>.</p>
<p>When the map is already calibrated for another map program, with a <code>.map</code> file
(OziExplorer, datum WGS 84, projection Latitude/Longitude) or a world file (<code>.bpw</code>,
<code>.bmpw</code>, <code>.wld</code>, in degrees), the command <code>trakon-mapimport MAP.map</code>
writes the corner file <code>.des</code> beside the bitmap. It reports how many pixels the points are off
and refuses above 5 pixels (a rotated map or another projection).</p>

<h2>7. The map database and the automatic search</h2>
<p>Load any map of your map folder, open the AUTO panel and press AUTO: the navigator reads every
<code>.des</code> file of that folder and keeps their edges in <code>C:\TRAKON\Autoload.KVL</code>. Then
FIND finds the map for the typed position, and while navigating the navigator loads the next map by
itself when you drive off the map and AUTO FIND is on in the settings. Of overlapping maps the first in
the folder (by name) wins. Keep the path short: the database keeps 36 characters, so
<code>C:\KAARTEN\DETAIL1.des</code> fits and a deep path does not. Build the database again after adding
maps.</p>

<h2>8. Navigating</h2>
<p>Connect the receiver (chapter 2), load a map and press NAV. The read-outs, the needles and the cross
follow every GPS position; with "Moving map" a zoomed map scrolls along. When the position is off the map
the status line says " OUT OF RANGE!!" or the navigator finds the next map. With sound on it speaks speed,
course and position as chosen on the SOUND page. Above 150 you hear "Too fast!". STOP, NAV or a click on a
position box stops navigating. With ROUTE on the route is kept in <code>ROUTE1.KVL</code> (in blocks of
501 points).</p>
<h3>Watching a drive again</h3>
<p>With G/KVL on KVL, RTE opens the route play-back panel. Choose with the scroll bars how many hours and
minutes back the drive began (the text box shows that moment; 60 minutes become an hour), set the slider
to 1 to see every point and press PLAY. The cross drives the recorded route again, about 60 points a
second, with the date, time, position, course and speed as they were; with "Moving map" and a zoomed map
the map follows. At the end the text box briefly says "Zoeken klaar!", or "Geen Routedata!" when nothing
was recorded after the chosen moment. RTE, STOP, NAV, Escape, a scroll bar or a click on a position box
stops the play-back; PLAY starts again from the beginning. RTE or STOP then closes the panel.</p>
<p>With G/KVL on GARMIN, RTE asks for a track file from a GPS receiver: a PCX5 file (<code>.trk</code>),
a decimal-degree file whose name ends in lower-case <code>txt</code>, or a GPX file (<code>.gpx</code>,
GPX 1.0 or 1.1: tracks and routes). GPX times are UTC and are shown moved by the GMT offset of the
settings; a GPX file with a fault in it is not shown at all, and the warning names the line of the
fault. The navigator shows every point
on the map, with course and speed worked out from the points, and says " ROUTE-PLAY READY " after the
last one. Windows, Unix and old Mac line ends are all read. The route play speed of the settings program
shows one point every so many lines.</p>
<p>The command <code>trakon-route -o drive.gpx</code> writes the kept routes as GPX (for other map
programs), <code>trakon-route --csv</code> as a table, and <code>trakon-route --summary</code> gives the
start, end, number of points and distance. Times become UTC by the computer's time zone, or by
<code>--utc-offset</code>.</p>

<h2>9. The settings program</h2>
<p>SETUP starts the settings program; you can also start it on its own. Each button steps through the
values of one setting and shows the value in the box beside it; with "Speak" ticked every choice is
spoken. STOP saves everything and closes; the window's close box asks first and then closes
<b>without</b> saving.</p>
<table>
<tr><th>Page</th><th>Buttons and sliders</th></tr>
<tr><td>top</td><td>CD-ROM: the kind of map (7 = your own bitmaps); GENERAL, PORTS, MAPS, SOUND, MISCELL. and
the tabs: choose a page (the buttons also speak a summary); Speak; STOP; the clock with GMT+ (hours added
to the GPS time), the button that speaks the time and the button that speaks the date</td></tr>
<tr><td>General</td><td>UNIT: kmh, mph, kts; LANG: Dutch or English; AUTO: close Windows automatically
(off, direct, log-off); the two scroll bars: X and Y correction of the position (-200 to 200)</td></tr>
<tr><td>Ports</td><td>BAUD: 300 to 33600; PARITY: 0 or 1 (the number of stop bits); BITS: 4 to 8; COM.: COM1
to COM4; DEFAULT VALUES: 4800, 1, 8, COM1</td></tr>
<tr><td>Map's</td><td>G/KVL: routes from the own log (KVL) or from GPS track files (GARMIN); ROUTE: save
routes or not; SHOW ROUTE: moving map, long line or both; PLACE: where the information shows (map kinds 1
and 2) or the Cross-Hatch slider (0 to 20, other map kinds)</td></tr>
<tr><td>Sound</td><td>SOUND on or off; Playback speed; Interval and Number of places for "where am I"; the
boxes: speed, course, position, warning (Careful), the unit word, the word degrees, the word position, the
compass point, WHERE AM I?, bearing, distance, show X,Y</td></tr>
<tr><td>Miscell.</td><td>KEYB.: small or large on-screen keyboard; MENU: small, high or nice; COLOUR: colour
or black and white; Route play speed; AUTO FIND: find the next map automatically</td></tr>
</table>
<p><b>Voice control.</b> With the speech recognition program FreeSpeech in dictation mode, click the box
for spoken commands and say (in Dutch) for example: "algemeen", "poorten", "kaart", "geluid", "diverse"
(choose a page), "ja" (next item), "nee" (change the value), "verander" (say the value), "tijd" (time),
"datum" (date), "help", "naam" (name), "computer" (repeat the last prompt) and "stop" (save and close).
Start <code>freespeech</code> first (with a microphone; without one, <code>freespeech --wav FOLDER</code>
hears each WAV file that appears in FOLDER, or type the command into its text box), then KELVARO;
<code>freespeech --help</code> tells more.</p>

<h2>10. Messages</h2>
<table>
<tr><th>Message</th><th>What to do</th></tr>
<tr><td>SETUP ERROR / Needed files NOT found</td><td>install again in C:\TRAKON or D:\TRAKON
(trakon-install)</td></tr>
<tr><td>No matching file found with corner-coordinates</td><td>make a corner file (chapter 5) or calibrate the
map (chapter 6)</td></tr>
<tr><td>File 'AUTOLOAD.KVL' not found</td><td>load a map from the map folder and press AUTO in the AUTO
panel</td></tr>
<tr><td>Map not found, although its name is included in the database</td><td>build the database again with
AUTO</td></tr>
<tr><td>" OUT OF RANGE!!"</td><td>the position is not on the map; switch AUTO FIND on or load another
map</td></tr>
<tr><td>no GPS data</td><td>check the COM link, the group dialout and the baud rate</td></tr>
</table>
</body>
</html>
)html";

} // namespace

// Builds a new byte array on every call and hands it to the caller, who may change or keep it
// without touching the constant text. There is no error result, because nothing is read from
// outside the program. The bytes are meant to be stored or sent exactly as they are: encoding them
// once more, for instance as UTF-8, would contradict the charset in the page's head as soon as the
// text holds an accented letter. Line ends are the bare line feeds of the literal, with no
// carriage returns added.
QByteArray userGuideHtml()
{
    // Goes through QString because the literal is read as UTF-8 while the page announces
    // iso-8859-1. An e with acute accent, for example, is the two bytes C3 A9 in UTF-8, becomes
    // the single character U+00E9 here and leaves as the one byte E9; passed on unconverted, a
    // browser would show two wrong characters. Plain ASCII comes through byte for byte. Latin-1
    // ends at U+00FF, so a character beyond it, such as the euro sign or a curly quote, is lost in
    // this step: write it in the page as an HTML entity, the way the non-breaking blanks are
    // written.
    return QString::fromUtf8(Page).toLatin1();
}

} // namespace install
