// The stock planet names. Four names occur twice on purpose (Taulus 26/28, Fornax 85/111,
// Lacerta 80/120, Carillon 175/178), so that the duplicate check has something to show;
// "terangui" at 469 keeps its lower-case first letter.
#include "common/StockNames.h"

#include <string_view>

namespace zv {

namespace {

// Holds the stock names in planet order and copies them once into a NameTable that StockNames
// hands out by reference. The number after each row is the planet of its first name, so
// "terangui", fourth in the row marked 466, belongs to planet 469. Position is the only link
// between a name and its planet: a name inserted or removed shifts all those after it. Too few
// names would still compile and leave empty views at the end, while too many are a compile error.
constexpr std::string_view Names[NameCount] = {
    "Ceti Alpha one", "Orionis I", "Wolf 359", "Alioth", "Cursa",  // 1
    "Indigo", "Keid", "Byzantium", "Sadalbari", "Theta Persei",  // 6
    "Silverrun", "Kang", "Alkaphrah", "Nineveh", "Nekkar",  // 11
    "Tarf", "Solstice", "Denebola", "Tureis", "Osprey",  // 16
    "Nimrud", "Xamidimura", "61 Cygni", "Botein", "Quietus",  // 21
    "Taulus", "Sulafat", "Taulus", "Merv", "Atria",  // 26
    "Lalande 21185", "Fuyue", "Brightwell", "Proxima Centauri", "Moonwell",  // 31
    "Piautos", "Babylon", "Alphard", "Ain", "Crimson Reach",  // 36
    "Seginus", "Alrescha", "Atlantis", "Stein 2051", "Arkab Prior",  // 41
    "Vesper", "Bunda", "Alruba", "Greenmantle", "Mohenjo Daro",  // 46
    "Brachium", "Nu Phoenicis", "Ruchbah", "Apogee", "Mothallah",  // 51
    "Chang'an", "Almaaz", "Lambda Serpentis", "Chertan", "Lich",  // 56
    "Marfik", "Marigold", "Asellus Borealis", "Zanzibar", "Kepler 186",  // 61
    "Fafnir", "Bluehaven", "Sadr", "Pherkad", "Hattusa",  // 66
    "DX Cancri", "Markeb", "Homestead", "Xuange", "Albali",  // 71
    "Verdant", "Phecda", "Izar", "Upsilon Andromedae", "Lacerta",  // 76
    "Theemin", "Hassaleh", "Taygeta", "Lothal", "Fornax",  // 81
    "Adhara", "82 Eridani", "Pelican Rock", "Miram", "Scheat",  // 86
    "Knossos", "Solace", "Beemim", "Zeta Puppis", "Dabih",  // 91
    "Azure Deep", "Muscida", "Zubenelgenubi", "Tiaki", "Mu Arae",  // 96
    "Castor", "Deepwell", "Situla", "Punt", "Eurus",  // 101
    "Mahasim", "Beta Pictoris", "Polis", "Longshore", "Rukbat",  // 106
    "Fornax", "Xanadu", "Sirius", "Dziban", "Psi Serpentis",  // 111
    "Zephyr", "Alshat", "Elysium", "Marsic", "Lacerta",  // 116
    "Cedar Rise", "Alpha Mensae", "Yed Posterior", "Minchir", "Garnet",  // 121
    "Meridiana", "Aldhanab", "Alcyone", "Groombridge 34", "Mizar",  // 126
    "Lastlight", "Bukhara", "Ascella", "Saltmarsh", "La Superba",  // 131
    "HD 40307", "Rastaban", "Far Reach", "Minelauva", "Cahokia",  // 136
    "Terebellum", "47 Ursae Majoris", "Halcyon", "Musica", "Atik",  // 141
    "Timbuktu", "Cervantes", "Alula Borealis", "HD 209458", "Aldulfin",  // 146
    "Biham", "Eastmark", "Nashira", "Acrux", "Pi Mensae",  // 151
    "Revati", "Landfall", "Atlas", "Hampi", "Sadalmelik",  // 156
    "Last Harbor", "Canopus", "Kapteyn", "Becrux", "Aspen",  // 161
    "Sualocin", "Avalon", "Alphecca", "Elkurud", "Ironhold",  // 166
    "Altais", "Algieba", "Ur", "Polaris Australis", "Carillon",  // 171
    "Kaus Australis", "83 Leonis", "Carillon", "Alderamin", "Khambalia",  // 176
    "Onyx Point", "Angkor", "Bellatrix", "EZ Aquarii", "Azelfafage",  // 181
    "Sienna", "Tabit", "Lyonesse", "Albireo", "Jade Terrace",  // 186
    "Sheliak", "Fulu", "Propus", "Quartz Mesa", "Helvetios",  // 191
    "Mycenae", "Capella", "Baten Kaitos", "Perihelion", "Zubenelhakrabi",  // 196
    "Arcturus", "Delphi", "Goldcrest", "Adhafera", "Xi Bootis",  // 201
    "Castula", "Caph", "Albaldah", "Akkad", "Aldebaran",  // 206
    "18 Scorpii", "Lesath", "Algol", "Nahn", "Kush",  // 211
    "Chara", "Notus", "Meleph", "Tejat", "Rasalgethi",  // 216
    "Goodhope", "Cujam", "Ithaca", "Gliese 876", "Titawin",  // 221
    "Topaz", "Segin", "Libertas", "Alnitak", "Umber",  // 226
    "Diphda", "Iota Persei", "Menkar", "Parallax", "Gienah",  // 231
    "Uruk", "Alkarab", "14 Herculis", "Kraz", "Felis",  // 236
    "Aludra", "Hyperborea", "Yed Prior", "Cassia", "Gliese 667",  // 241
    "Pollux", "Wurren", "Cobalt", "Kashgar", "Betelgeuse",  // 246
    "Eta Carinae", "Rigil Kentaurus", "Blackmoor", "Yildun", "Cebalrai",  // 251
    "Mirach", "Ochre", "Sargas", "Ross 248", "Aladfar",  // 256
    "Arcadia", "Bramble", "Alkaid", "Anser", "YZ Ceti",  // 261
    "Larkspur", "Maasym", "Sheba", "Aldhibah", "Schedar",  // 266
    "Kochab", "70 Ophiuchi", "Pipirima", "Bactra", "Acamar",  // 271
    "Foxglove", "Acrab", "LHS 1140", "Muliphein", "Willowmere",  // 276
    "Alnair", "Diadem", "Alsafi", "Northgate", "Algedi",  // 281
    "Luhman 16", "Teotihuacan", "Torcular", "Terra Nova", "Regulus",  // 286
    "Meissa", "Alcor", "Plover", "Sadachbia", "Thebes",  // 291
    "Ukdah", "Dubhe", "Tonatiuh", "Eta Cassiopeiae", "Eltanin",  // 296
    "Dunhuang", "Pleione", "Gomeisa", "Mira", "Kruger 60",  // 301
    "Merope", "Farhome", "Tartessos", "Taiyi", "Spica",  // 306
    "Basalt", "Bharani", "Azha", "Carthage", "Rasalhague",  // 311
    "Dustfall", "Menkalinan", "Jabbah", "Electra", "Aurora",  // 316
    "Gacrux", "Ayutthaya", "Naos", "Coldwater", "Fang",  // 321
    "Wolf 424", "Fumalsamakah", "Assur", "Juniper", "Talitha",  // 326
    "Sabik", "Luyten 726", "Celaeno", "Furud", "Samarkand",  // 331
    "Hadar", "Peacock", "Boreas", "Errai", "Larawag",  // 336
    "Cibola", "Mekbuda", "Lucida", "Alnasl", "Gliese 581",  // 341
    "Achird", "Obsidian", "Aspidiske", "Palenque", "Azmidi",  // 346
    "Granite Shelf", "Alsephina", "Teegarden", "Edasich", "Sarin",  // 351
    "Ember", "Thuban", "Phact", "Van Maanen", "Deneb Algedi",  // 356
    "Zhang", "Olympia", "Zibal", "Megrez", "Zenith",  // 361
    "Kepler 452", "Homam", "Ophir", "Beid", "Nadir",  // 366
    "Dalim", "51 Pegasi", "Kaffaljidhma", "Tumbleweed", "Antares",  // 371
    "Heze", "Thistle", "Salm", "Sigma Draconis", "Zavijava",  // 376
    "Fawaris", "Menkib", "Cinder", "Enif", "Mimosa",  // 381
    "Psi Capricorni", "Amber Fields", "Alkalurops", "Heian", "Subra",  // 386
    "Windfall", "109 Piscium", "Alya", "Rotanev", "Sidon",  // 391
    "Shaula", "Whitecliff", "Sceptrum", "36 Ophiuchi", "Rasalas",  // 396
    "Heather", "Thule", "Algenib", "Brimstone", "Arneb",  // 401
    "Zeta Reticuli", "Secunda Hyadum", "Unurgunite", "Zaniah", "Southreach",  // 406
    "Sham", "Delta Pavonis", "Grumium", "Greystone", "Vinland",  // 411
    "Thabit", "Zosma", "Glasswing", "Tau Ceti", "Taiyangshou",  // 416
    "El Dorado", "Procyon", "Alzirr", "Suhail", "16 Cygni",  // 421
    "Okab", "Kaifeng", "Alrakis", "Praecipua", "Saiph",  // 426
    "Perigee", "Mirfak", "Ross 154", "Antioch", "Alasia",  // 431
    "Maia", "Aurelia", "Avior", "Epsilon Indi", "Nara",  // 436
    "Asellus Australis", "Hawthorn", "Kornephoros", "Toliman", "Wasat",  // 441
    "GJ 1002", "Alpherg", "Ctesiphon", "Merga", "New Haven",  // 446
    "Tania Borealis", "Epsilon Eridani", "Muphrid", "Cuzco", "Beryl",  // 451
    "Miaplacidus", "Giausar", "Frostholm", "Ogma", "Omicron Eridani",  // 456
    "Tikal", "Markab", "Kaus Media", "Opal Drift", "Acubens",  // 461
    "Saclateni", "Kilwa", "Alsciaukat", "terangui", "Heron Bay",  // 466
    "Kitalpha", "Redmarch", "Alniyat", "Lacaille 8760", "Achernar",  // 471
    "Harappa", "Rigel", "Sunhollow", "Alula Australis", "Gamma Leporis",  // 476
    "Skat", "Petra", "Fairhope", "Zaurak", "Porrima",  // 481
    "Hollyhock", "Vindemiatrix", "Cor Caroli", "Sofala", "Elnath",  // 486
    "Alshain", "Nova Terra", "Wolf 1061", "Syrma", "Lemuria",  // 491
    "Matar", "Equinox", "Alexandria", "Yukindo", "Fantasia",  // 496
};

// Fills the table through SetName instead of writing into NameTable directly, so that how a name
// is stored stays a matter for common/PlanetNames.h. The result is returned by value and ends up
// in the static table of StockNames, which is its one caller.
NameTable BuildStockNames() {
  NameTable table;
  // The loop counts planets, which start at 1, and takes one off only to index the array: planet 1
  // reads Names[0], "Ceti Alpha one", and planet 500 reads Names[499], "Fantasia". With
  // Names[planet] each planet would get its neighbour's name and the last pass would read beyond
  // the array. Repeated names get no special treatment: "Taulus" is set for planet 26 from
  // Names[25] and again for planet 28 from Names[27].
  for (int planet = 1; planet <= NameCount; ++planet) SetName(table, planet, Names[planet - 1]);
  return table;
}

}  // namespace

// The table is shared by all callers and const, so code that edits names has to work on a copy, as
// the planet name fuzzer does by assigning the result to its state.names. Editing the shared table
// would change the defaults for whoever asks next. The reference stays valid until static objects
// are destroyed at program exit.
const NameTable& StockNames() {
  // A static inside a function is initialised when control first reaches it, and the language
  // makes other threads wait for that to finish, so callers need neither a set-up call nor a lock.
  // It also works when called from the static initialisers of another source file: Names is a
  // compile-time constant and already in place by then, whereas a table at namespace scope might
  // not have been built yet.
  static const NameTable table = BuildStockNames();
  return table;
}

}  // namespace zv
