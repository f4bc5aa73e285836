/*
 * Builds the list of countries a player can choose from, each paired with the id of its flag
 * bitmap. BuildList walks the names in order, giving a few of them fixed ids and the others the
 * next id that is neither missing nor reserved. Countries builds that list on first use and hands
 * out a view of it, and CountryValue turns an entry's display text into the bare value without its
 * leading blanks.
 */
#include "Launcher/CountryList.h"
#include "Launcher/LauncherBitmaps.h"

#include <algorithm>
#include <vector>

namespace {

// Kept out of the table below because it goes in front of the list and must not use up an id from
// the running sequence.
constexpr std::string_view kCitizenOfTheWorld = "  Citizen of the World";
// A plain near-white field: the world's picture, also Pitcairn Islands' by turn.
constexpr uint16_t kWorldFlag = launcher_bitmaps::kPlainFlag;

// The order is data as well as display: inserting, removing or moving a name without a fixed id
// shifts the flags of the names after it. The blanks belong to the text too, since fixed flags are
// looked up by the complete string.
constexpr std::string_view kCountryTexts[] = {
    "  Abkhazia",
    "  Afghanistan",
    "  Akrotiri and Dhekelia",
    "  Aland Islands",
    "  Albania",
    "  Algeria",
    "  American Samoa",
    "  Andorra",
    "  Angola",
    "  Anguilla",
    "  Antigua and Barbuda",
    "  Argentina",
    "  Armenia",
    "  Aruba",
    "  Ascension Island",
    "  Australia",
    "  Austria",
    "  Azerbaijan",
    "  Bahamas",
    "  Bahrain",
    "  Bangladesh",
    "  Barbados",
    "  Belarus",
    "  Belgium",
    "  Belize",
    "  Benin",
    "  Bermuda",
    "  Bhutan",
    "  Bolivia",
    "  Bosnia and Herzegovina",
    "  Botswana",
    "  Brazil",
    "  Brunei",
    "  Bulgaria",
    "  Burkina Faso",
    "  Burundi",
    "  Cambodia",
    "  Cameroon",
    "  Canada",
    "  Cape Verde",
    "  Cayman Islands",
    "  Central African Republic",
    "  Chad",
    "  Chile",
    "  China, People's Republic of ",
    "  China, Republic of (Taiwan)",
    "  Christmas Island",
    "  Cocos Islands",
    "  Colombia",
    "  Comoros",
    "  Congo, Democratic Republic of ",
    "  Congo, Republic of ",
    "  Cook Islands",
    "  Costa Rica",
    "  Côte d'Ivoire",
    "  Croatia",
    "  Cuba",
    "  Cyprus",
    "  Czech Republic",
    "  Denmark",
    "  Djibouti",
    "  Dominica",
    "  Dominican Republic",
    "  East Timor",
    "  Ecuador",
    "  Egypt",
    "  El Salvador",
    "  Equatorial Guinea",
    "  Eritrea",
    "  Estonia",
    "  Ethiopia",
    "  Falkland Islands",
    "  Faroe Islands",
    "  Fiji",
    "  Finland",
    "  France",
    "  French Polynesia",
    "  Gabon",
    "  Gambia",
    "  Georgia",
    "  Germany",
    "  Ghana",
    "  Gibraltar",
    "  Greece",
    "  Greenland",
    "  Grenada",
    "  Guam",
    "  Guatemala",
    "  Guernsey",
    "  Guinea",
    "  Guinea-Bissau",
    "  Guyana",
    "  Haiti",
    "  Honduras",
    "  Hong Kong",
    "  Hungary",
    "  Iceland",
    "  India",
    "  Indonesia",
    "  Iran",
    "  Iraq",
    "  Ireland",
    "  Isle of Man",
    "  Israel",
    "  Italy",
    "  Jamaica",
    "  Japan",
    "  Jersey",
    "  Jordan",
    "  Kazakhstan",
    "  Kenya",
    "  Kiribati",
    "  Kosovo",
    "  Kuwait",
    "  Kyrgyzstan",
    "  Laos",
    "  Latvia",
    "  Lebanon",
    "  Lesotho",
    "  Liberia",
    "  Libya",
    "  Liechtenstein",
    "  Lithuania",
    "  Luxembourg",
    "  Macau",
    "  Macedonia",
    "  Madagascar",
    "  Malawi",
    "  Malaysia",
    "  Maldives",
    "  Mali",
    "  Malta",
    "  Marshall Islands",
    "  Mauritania",
    "  Mauritius",
    "  Mayotte",
    "  Mexico",
    "  Micronesia",
    "  Moldova",
    "  Monaco",
    "  Mongolia",
    "  Montenegro",
    "  Montserrat",
    "  Morocco",
    "  Mozambique",
    "  Myanmar",
    "  Nagorno-Karabakh",
    "  Namibia",
    "  Nauru",
    "  Nepal",
    "  Netherlands",
    "  Netherlands Antilles",
    "  New Caledonia",
    "  New Zealand",
    "  Nicaragua",
    "  Niger",
    "  Nigeria",
    "  Niue",
    "  Norfolk Island",
    "  North Korea",
    "  Northern Mariana Islands",
    "  Norway",
    "  Oman",
    "  Pakistan",
    "  Palau",
    "  Palestine",
    "  Panama",
    "  Papua New Guinea",
    "  Paraguay",
    "  Peru",
    "  Philippines",
    "  Pitcairn Islands",
    "  Poland",
    "  Portugal",
    "  Puerto Rico",
    "  Qatar",
    "  Romania",
    "  Russia",
    "  Rwanda",
    "  Saint-Barthelemy",
    "  Saint Helena",
    "  Saint Kitts and Nevis",
    "  Saint Lucia",
    "  Saint Martin",
    "  Saint Pierre and Miquelon",
    "  Saint Vincent and the Grenadines",
    "  Samoa",
    "  San Marino",
    "  São Tomé and Príncipe",
    "  Saudi Arabia",
    "  Senegal",
    "  Serbia",
    "  Seychelles",
    "  Sierra Leone",
    "  Singapore",
    "  Slovakia",
    "  Slovenia",
    "  Solomon Islands",
    "  Somalia",
    "  Somaliland",
    "  South Africa",
    "  South Korea",
    "  South Ossetia",
    "  Spain",
    "  Sri Lanka",
    "  Sudan",
    "  Suriname",
    "  Svalbard",
    "  Swaziland",
    "  Sweden",
    "  Switzerland",
    "  Syria",
    "  Tajikistan",
    "  Tanzania",
    "  Thailand",
    "  Togo",
    "  Tokelau",
    "  Tonga",
    "  Transnistria",
    "  Trinidad and Tobago",
    "  Tristan da Cunha",
    "  Tunisia",
    "  Turkey",
    "  Turkish Republic of Northern Cyprus",
    "  Turkmenistan",
    "  Turks and Caicos Islands",
    "  Tuvalu",
    "  Uganda",
    "  Ukraine",
    "  United Arab Emirates",
    "  United Kingdom",
    "  United States of America",
    "  United States Virgin Islands",
    "  Uruguay",
    "  Uzbekistan",
    "  Vanuatu",
    "  Vatican City",
    "  Venezuela",
    "  Vietnam",
    "  Virgin Islands",
    "  Wallis and Futuna",
    "  Western Sahara",
    "  Yemen",
    "  Zambia",
    "  Zimbabwe",};

// Flags with an id of their own; every other country takes the next free id in list order.
struct FixedFlag {
    // Must equal the entry in kCountryTexts character for character, leading blanks included;
    // otherwise the country silently takes an id from the sequence while the fixed one stays
    // reserved and unused.
    std::string_view text;
    uint16_t id;
};
constexpr FixedFlag kFixedFlags[] = {
    {"  Azerbaijan", 320}, {"  Comoros", 565}, {"  Nepal", 569}, {"  Nigeria", 570},
    {"  Niue", 453}, {"  Norfolk Island", 454}, {"  North Korea", 455}, {"  Northern Mariana Islands", 456},
    {"  Norway", 457}, {"  Saint-Barthelemy", 491}, {"  Vanuatu", 564},
};


std::vector<Country> BuildList()
{
    // Compares whole texts, so "  Niger" does not pick up the 570 of "  Nigeria". Zero means that
    // no fixed id was found, so 0 cannot serve as a fixed id in the table.
    const auto fixedId = [](std::string_view text) -> uint16_t {
        for (const FixedFlag& f : kFixedFlags)
            if (f.text == text)
                return f.id;
        return 0;
    };
    // Searches by id, not by name, because a reserved id must be skipped even when its owner comes
    // later: 564 is held back for Vanuatu long before the loop reaches that name.
    const auto isFixed = [](uint16_t id) {
        return std::any_of(std::begin(kFixedFlags), std::end(kFixedFlags), [id](const FixedFlag& f) { return f.id == id; });
    };
    std::vector<Country> list{{kCitizenOfTheWorld, kWorldFlag}};
    // Lives across the whole loop, and only countries without a fixed id move it. Azerbaijan takes
    // 320 and leaves it alone, so Bahamas continues from where Austria stopped.
    uint16_t next = launcher_bitmaps::kFirstFlag;
    for (std::string_view text : kCountryTexts) {
        uint16_t id = fixedId(text);
        if (id == 0) {
            // Both tests are repeated after every step, as unusable ids can lie side by side. If
            // next stands at 453, the ids 453 to 457 belong to Niue through Norway, so within the
            // flag range it moves on to 458 or beyond.
            while (next <= launcher_bitmaps::kLastFlag && (IsMissingFlag(next) || isFixed(next)))
                ++next;
            // Stepping past the id just given keeps the next country from receiving the same one.
            id = next++;
        }
        list.push_back({text, id});
    }
    return list;
}

}  // namespace

std::span<const Country> Countries()
{
    // A local static is initialised once, even when threads arrive together, and it outlives the
    // call, so the returned span stays valid for later use.
    static const std::vector<Country> list = BuildList();
    return list;
}

// Strips only leading spaces: "  Chad" becomes "Chad", while "  China, People's Republic of "
// keeps its trailing blank. Code that compares the result with a stored value must expect that
// blank.
std::string CountryValue(std::string_view entryText)
{
    const size_t first = entryText.find_first_not_of(' ');
    // Text that is empty or all spaces has no first character to keep and gives an empty string;
    // without this test substr would throw on npos.
    return first == std::string_view::npos ? std::string() : std::string(entryText.substr(first));
}
