#include "daxel/core/registry/formregistry.h"

#include <deque>

namespace daxel {
namespace {

struct Row {
    const char16_t* code;
    const char16_t* caption;
    int year;
    int kind;
    const char16_t* className;
};

// Czech forms first, 2020 down to 2000, then the Slovak forms, 2024 down to 2000.
const Row kRows[] = {
    {u"FCDPFB20", u"Přiznání fyzických osob za rok 2020", 2020, 0x0100, u"TfcDpfb20"},
    {u"FCDPFZ20", u"Přiznání fyzických osob za rok 2020 ze závislé činnosti", 2020, 0x0100, u"TfcDpfz20"},
    {u"FCVZP20", u"Zdravotní pojištění ZP za rok 2020", 2020, 0x0100, u"TfcVzp20"},
    {u"FCSOC20", u"Sociální zabezpečení za rok 2020", 2020, 0x0100, u"TfcSoc20"},
    {u"FCDPP20", u"Přiznání právnických osob za rok 2020", 2020, 0x0200, u"TfcDpp20"},
    {u"FCDPS20", u"Přiznání k dani silniční za rok 2020", 2020, 0x0300, u"TfcDps20"},
    {u"FCDPFB19", u"Přiznání fyzických osob za rok 2019", 2019, 0x0100, u"TfcDpfb19"},
    {u"FCDPFZ19", u"Přiznání fyzických osob za rok 2019 ze závislé činnosti", 2019, 0x0100, u"TfcDpfz19"},
    {u"FCVZP19", u"Zdravotní pojištění VZP za rok 2019", 2019, 0x0100, u"TfcVzp19"},
    {u"FCSOC19", u"Sociální zabezpečení za rok 2019", 2019, 0x0100, u"TfcSoc19"},
    {u"FCDPP19", u"Přiznání právnických osob za rok 2019", 2019, 0x0200, u"TfcDpp19"},
    {u"FCDPS19", u"Přiznání k dani silniční za rok 2019", 2019, 0x0300, u"TfcDps19"},
    {u"FCDPFB18", u"Přiznání fyzických osob za rok 2018", 2018, 0x0100, u"TfcDpfb18"},
    {u"FCDPFZ18", u"Přiznání fyzických osob za rok 2018 ze závislé činnosti", 2018, 0x0100, u"TfcDpfz18"},
    {u"FCVZP18", u"Zdravotní pojištění VZP za rok 2018", 2018, 0x0100, u"TfcVzp18"},
    {u"FCSOC18", u"Sociální zabezpečení za rok 2018", 2018, 0x0100, u"TfcSoc18"},
    {u"FCDPP18", u"Přiznání právnických osob za rok 2018", 2018, 0x0200, u"TfcDpp18"},
    {u"FCDPS18", u"Přiznání k dani silniční za rok 2018", 2018, 0x0300, u"TfcDps18"},
    {u"FCDPFB17", u"Přiznání fyzických osob za rok 2017", 2017, 0x0100, u"TfcDpfb17"},
    {u"FCDPFZ17", u"Přiznání fyzických osob za rok 2017 ze závislé činnosti", 2017, 0x0100, u"TfcDpfz17"},
    {u"FCVZP17", u"Zdravotní pojištění VZP za rok 2017", 2017, 0x0100, u"TfcVzp17"},
    {u"FCSOC17", u"Sociální zabezpečení za rok 2017", 2017, 0x0100, u"TfcSoc17"},
    {u"FCDPP17", u"Přiznání právnických osob za rok 2017", 2017, 0x0200, u"TfcDpp17"},
    {u"FCDPS17", u"Přiznání k dani silniční za rok 2017", 2017, 0x0300, u"TfcDps17"},
    {u"FCDPFB16", u"Přiznání fyzických osob za rok 2016", 2016, 0x0100, u"TfcDpfb16"},
    {u"FCDPFZ16", u"Přiznání fyzických osob za rok 2016 ze závislé činnosti", 2016, 0x0100, u"TfcDpfz16"},
    {u"FCVZP16", u"Zdravotní pojištění VZP za rok 2016", 2016, 0x0100, u"TfcVzp16"},
    {u"FCSOC16", u"Sociální zabezpečení za rok 2016", 2016, 0x0100, u"TfcSoc16"},
    {u"FCDPP16", u"Přiznání právnických osob za rok 2016", 2016, 0x0200, u"TfcDpp16"},
    {u"FCDPS16", u"Přiznání k dani silniční za rok 2016", 2016, 0x0300, u"TfcDps16"},
    {u"FCDPFB15", u"Přiznání fyzických osob za rok 2015", 2015, 0x0100, u"TfcDpfb15"},
    {u"FCVZP15", u"Zdravotní pojištění VZP za rok 2015", 2015, 0x0100, u"TfcVzp15"},
    {u"FCSOC15", u"Sociální zabezpečení za rok 2015", 2015, 0x0100, u"TfcSoc15"},
    {u"FCDPP15", u"Přiznání právnických osob za rok 2015", 2015, 0x0200, u"TfcDpp15"},
    {u"FCDPS15", u"Přiznání k dani silniční za rok 2015", 2015, 0x0300, u"TfcDps15"},
    {u"FCDPFB14", u"Přiznání fyzických osob za rok 2014", 2014, 0x0100, u"TfcDpfb14"},
    {u"FCVZP14", u"Zdravotní pojištění VZP za rok 2014", 2014, 0x0100, u"TfcVzp14"},
    {u"FCSOC14", u"Sociální zabezpečení za rok 2014", 2014, 0x0100, u"TfcSoc14"},
    {u"FCDPP14", u"Přiznání právnických osob za rok 2014", 2014, 0x0200, u"TfcDpp14"},
    {u"FCDPS14", u"Přiznání k dani silniční za rok 2014", 2014, 0x0300, u"TfcDps14"},
    {u"FCDPFB13", u"Přiznání fyzických osob za rok 2013", 2013, 0x0100, u"TfcDpfb13"},
    {u"FCVZP13", u"Zdravotní pojištění VZP za rok 2013", 2013, 0x0100, u"TfcVzp13"},
    {u"FCSOC13", u"Sociální zabezpečení za rok 2013", 2013, 0x0100, u"TfcSoc13"},
    {u"FCDPP13", u"Přiznání právnických osob za rok 2013", 2013, 0x0200, u"TfcDpp13"},
    {u"FCDPS13", u"Přiznání k dani silniční za rok 2013", 2013, 0x0300, u"TfcDps13"},
    {u"FCDPFB12", u"Přiznání fyzických osob za rok 2012", 2012, 0x0100, u"TfcDpfb12"},
    {u"FCVZP12", u"Zdravotní pojištění VZP za rok 2012", 2012, 0x0100, u"TfcVzp12"},
    {u"FCSOC12", u"Sociální zabezpečení za rok 2012", 2012, 0x0100, u"TfcSoc12"},
    {u"FCDPP12", u"Přiznání právnických osob za rok 2012", 2012, 0x0200, u"TfcDpp12"},
    {u"FCDPS12", u"Přiznání k dani silniční za rok 2012", 2012, 0x0300, u"TfcDps12"},
    {u"FCDPFB11", u"Přiznání fyzických osob za rok 2011", 2011, 0x0100, u"TfcDpfb11"},
    {u"FCVZP11", u"Zdravotní pojištění VZP za rok 2011", 2011, 0x0100, u"TfcVzp11"},
    {u"FCSOC11", u"Sociální zabezpečení za rok 2011", 2011, 0x0100, u"TfcSoc11"},
    {u"FCDPP11", u"Přiznání právnických osob za rok 2011", 2011, 0x0200, u"TfcDpp11"},
    {u"FCDPS11", u"Přiznání k dani silniční za rok 2011", 2011, 0x0300, u"TfcDps11"},
    {u"FCDPFB10", u"Přiznání fyzických osob za rok 2010", 2010, 0x0100, u"TfcDpfb10"},
    {u"FCVZP10", u"Zdravotní pojištění VZP za rok 2010", 2010, 0x0100, u"TfcVzp10"},
    {u"FCSOC10", u"Sociální zabezpečení za rok 2010", 2010, 0x0100, u"TfcSoc10"},
    {u"FCDPP10", u"Přiznání právnických osob za rok 2010", 2010, 0x0200, u"TfcDpp10"},
    {u"FCDPS10", u"Přiznání k dani silniční za rok 2010", 2010, 0x0300, u"TfcDps10"},
    {u"FCDPFB09", u"Přiznání fyzických osob za rok 2009", 2009, 0x0100, u"TfcDpfb09"},
    {u"FCVZP09", u"Zdravotní pojištění VZP za rok 2009", 2009, 0x0100, u"TfcVzp09"},
    {u"FCSOC09", u"Sociální zabezpečení za rok 2009", 2009, 0x0100, u"TfcSoc09"},
    {u"FCDPP09", u"Přiznání právnických osob za rok 2009", 2009, 0x0200, u"TfcDpp09"},
    {u"FCDPS09", u"Přiznání k dani silniční za rok 2009", 2009, 0x0300, u"TfcDps09"},
    {u"FCDPFB08", u"Přiznání fyzických osob za rok 2008", 2008, 0x0100, u"TfcDpfb08"},
    {u"FCVZP08", u"Zdravotní pojištění VZP za rok 2008", 2008, 0x0100, u"TfcVzp08"},
    {u"FCSOC08", u"Sociální zabezpečení za rok 2008", 2008, 0x0100, u"TfcSoc08"},
    {u"FCDPP08", u"Přiznání právnických osob za rok 2008", 2008, 0x0200, u"TfcDpp08"},
    {u"FCDPFB07", u"Přiznání fyzických osob za rok 2007", 2007, 0x0100, u"TfcDpfb07"},
    {u"FCVZP07", u"Zdravotní pojištění VZP za rok 2007", 2007, 0x0100, u"TfcVzp07"},
    {u"FCSOC07", u"Sociální zabezpečení za rok 2007", 2007, 0x0100, u"TfcSoc07"},
    {u"FCDPP07", u"Přiznání právnických osob za rok 2007", 2007, 0x0200, u"TfcDpp07"},
    {u"FCDPFB06", u"Přiznání fyzických osob za rok 2006", 2006, 0x0100, u"TfcDpfb06"},
    {u"FCVZP06", u"Zdravotní pojištění VZP za rok 2006", 2006, 0x0100, u"TfcVzp06"},
    {u"FCSOC06", u"Sociální zabezpečení za rok 2006", 2006, 0x0100, u"TfcSoc06"},
    {u"FCDPP06", u"Přiznání právnických osob za rok 2006", 2006, 0x0200, u"TfcDpp06"},
    {u"FCDPFB05", u"Přiznání fyzických osob za rok 2005", 2005, 0x0100, u"TfcDpfb05"},
    {u"FCVZP05", u"Zdravotní pojištění VZP za rok 2005", 2005, 0x0100, u"TfcVzp05"},
    {u"FCSOC05", u"Sociální zabezpečení za rok 2005", 2005, 0x0100, u"TfcSoc05"},
    {u"FCDPP05", u"Přiznání právnických osob za rok 2005", 2005, 0x0200, u"TfcDpp05"},
    {u"FCDPFB04", u"Přiznání fyz. osob typ B za rok 2004", 2004, 0x0100, u"TfcDpfb04"},
    {u"FCVZP04", u"Zdravotní pojištění VZP za rok 2004", 2004, 0x0100, u"TfcVzp04"},
    {u"FCSOC04", u"Sociální zabezpečení za rok 2004", 2004, 0x0100, u"TfcSoc04"},
    {u"FCDPP04", u"Přiznání právnických osob za rok 2004", 2004, 0x0200, u"TfcDpp04"},
    {u"FCDPFB03", u"Přiznání fyz. osob typ B za rok 2003", 2003, 0x0100, u"TfcDpfb03"},
    {u"FCVZP03", u"Zdravotní pojištění VZP za rok 2003", 2003, 0x0100, u"TfcVzp03"},
    {u"FCSOC03", u"Sociální zabezpečení za rok 2003", 2003, 0x0100, u"TfcSoc03"},
    {u"FCDPP03", u"Přiznání právnických osob za rok 2003", 2003, 0x0200, u"TfcDpp03"},
    {u"FCDPFB02", u"Přiznání fyz. osob typ B za rok 2002", 2002, 0x0100, u"TfcDpfb02"},
    {u"FCVZP02", u"Zdravotní pojištění VZP za rok 2002", 2002, 0x0100, u"TfcVzp02"},
    {u"FCSOC02", u"Sociální zabezpečení za rok 2002", 2002, 0x0100, u"TfcSoc02"},
    {u"FCDPP02", u"Přiznání právnických osob za rok 2002", 2002, 0x0200, u"TfcDpp02"},
    {u"FCDPFB01", u"Přiznání fyz. osob typ B za rok 2001", 2001, 0x0100, u"TfcDpfb01"},
    {u"FCVZP01", u"Zdravotní pojištění VZP za rok 2001", 2001, 0x0100, u"TfcVzp01"},
    {u"FCSOC01", u"Sociální zabezpečení za rok 2001", 2001, 0x0100, u"TfcSoc01"},
    {u"FCDPP01", u"Přiznání právnických osob za rok 2001", 2001, 0x0200, u"TfcDpp01"},
    {u"FCDPFB00", u"Přiznání fyz. osob typ B za rok 2000", 2000, 0x0100, u"TfcDpfb00"},
    {u"FCVZP00", u"Zdravotní pojištění VZP za rok 2000", 2000, 0x0100, u"TfcVzp00"},
    {u"FCSOC00", u"Sociální zabezpečení za rok 2000", 2000, 0x0100, u"TfcSoc00"},
    {u"FCDPP00", u"Přiznání právnických osob za rok 2000", 2000, 0x0200, u"TfcDpp00"},
    {u"FSDPFB24", u"Daňové priznanie fyzických osôb za rok 2024", 2024, 0x0101, u"TfsDpfb24"},
    {u"FSDPP24", u"Daňové priznanie právnických osôb za rok 2024", 2024, 0x0201, u"TfsDpp24"},
    {u"FSPUZ24", u"Poznámky k účtovnej závierke k 31.12.2024", 2024, 0x0201, u"TfsPuz24"},
    {u"FSDPS24", u"Daň z motorových vozidiel za rok 2024", 2024, 0x0201, u"TfsDps24"},
    {u"FSDPS23", u"Daň z motorových vozidiel za rok 2023", 2023, 0x0201, u"TfsDps23"},
    {u"FSDPP23", u"Daňové priznanie právnických osôb za rok 2023", 2023, 0x0201, u"TfsDpp23"},
    {u"FSPUZ23", u"Poznámky k účtovnej závierke k 31.12.2023", 2023, 0x0201, u"TfsPuz23"},
    {u"FSDPFB23", u"Daňové priznanie fyzických osôb za rok 2023", 2023, 0x0101, u"TfsDpfb23"},
    {u"FSDPFB22", u"Daňové priznanie fyzických osôb za rok 2022", 2022, 0x0101, u"TfsDpfb22"},
    {u"FSDPP22", u"Daňové priznanie právnických osôb za rok 2022", 2022, 0x0201, u"TfsDpp22"},
    {u"FSPUZ22", u"Poznámky k účtovnej závierke k 31.12.2022", 2022, 0x0201, u"TfsPuz22"},
    {u"FSDPS22", u"Daň z motorových vozidiel za rok 2022", 2022, 0x0201, u"TfsDps22"},
    {u"FSDPFB21", u"Daňové priznanie fyzických osôb za rok 2021", 2021, 0x0101, u"TfsDpfb21"},
    {u"FSDPP21", u"Daňové priznanie právnických osôb za rok 2021", 2021, 0x0201, u"TfsDpp21"},
    {u"FSPUZ21", u"Poznámky k účtovnej závierke k 31.12.2021", 2021, 0x0201, u"TfsPuz21"},
    {u"FSDPS21", u"Daň z motorových vozidiel za rok 2021", 2021, 0x0201, u"TfsDps21"},
    {u"FSDPFB20", u"Daňové priznanie fyzických osôb za rok 2020", 2020, 0x0101, u"TfsDpfb20"},
    {u"FSDPP20", u"Daňové priznanie právnických osôb za rok 2020", 2020, 0x0201, u"TfsDpp20"},
    {u"FSPUZ20", u"Poznámky k účtovnej závierke k 31.12.2020", 2020, 0x0201, u"TfsPuz20"},
    {u"FSDPS20", u"Daň z motorových vozidiel za rok 2020", 2020, 0x0201, u"TfsDps20"},
    {u"FSDPFB19", u"Daňové priznanie fyzických osôb za rok 2019", 2019, 0x0101, u"TfsDpfb19"},
    {u"FSDPP19", u"Daňové priznanie právnických osôb za rok 2019", 2019, 0x0201, u"TfsDpp19"},
    {u"FSPUZ19", u"Poznámky k účtovnej závierke k 31.12.2019", 2019, 0x0201, u"TfsPuz19"},
    {u"FSDPS19", u"Daň z motorových vozidiel za rok 2019", 2019, 0x0201, u"TfsDps19"},
    {u"FSDPFB18", u"Daňové priznanie fyzických osôb za rok 2018", 2018, 0x0101, u"TfsDpfb18"},
    {u"FSDPP18", u"Daňové priznanie právnických osôb za rok 2018", 2018, 0x0201, u"TfsDpp18"},
    {u"FSPUZ18", u"Poznámky k účtovnej závierke k 31.12.2018", 2018, 0x0201, u"TfsPuz18"},
    {u"FSDPS18", u"Daň z motorových vozidiel za rok 2018", 2018, 0x0201, u"TfsDps18"},
    {u"FSDPFB17", u"Daňové priznanie fyzických osôb za rok 2017", 2017, 0x0101, u"TfsDpfb17"},
    {u"FSDPP17", u"Daňové priznanie právnických osôb za rok 2017", 2017, 0x0201, u"TfsDpp17"},
    {u"FSPUZ17", u"Poznámky k účtovnej závierke k 31.12.2017", 2017, 0x0201, u"TfsPuz17"},
    {u"FSDPS17", u"Daň z motorových vozidiel za rok 2017", 2017, 0x0201, u"TfsDps17"},
    {u"FSDPFB16", u"Daňové priznanie fyzických osôb za rok 2016", 2016, 0x0101, u"TfsDpfb16"},
    {u"FSDPP16", u"Daňové priznanie právnických osôb za rok 2016", 2016, 0x0201, u"TfsDpp16"},
    {u"FSPUZ16", u"Poznámky k účtovnej závierke k 31.12.2016", 2016, 0x0201, u"TfsPuz16"},
    {u"FSDPS16", u"Daň z motorových vozidiel za rok 2016", 2016, 0x0201, u"TfsDps16"},
    {u"FSDPFB15", u"Daňové priznanie fyzických osôb za rok 2015", 2015, 0x0101, u"TfsDpfb15"},
    {u"FSDPP15", u"Daňové priznanie právnických osôb za rok 2015", 2015, 0x0201, u"TfsDpp15"},
    {u"FSPUZ15", u"Poznámky k účtovnej závierke k 31.12.2015", 2015, 0x0201, u"TfsPuz15"},
    {u"FSDPS15", u"Daň z motorových vozidiel za rok 2015", 2015, 0x0201, u"TfsDps15"},
    {u"FSDPFB14", u"Daňové priznanie fyzických osôb za rok 2014", 2014, 0x0101, u"TfsDpfb14"},
    {u"FSDPP14", u"Daňové priznanie právnických osôb za rok 2014", 2014, 0x0201, u"TfsDpp14"},
    {u"FSPUZ14", u"Poznámky k účtovnej závierke k 31.12.2014", 2014, 0x0201, u"TfsPuz14"},
    {u"FSDPS14", u"Daň z motorových vozidiel za rok 2014", 2014, 0x0201, u"TfsDps14"},
    {u"FSDPFB13", u"Daňové priznanie fyzických osôb za rok 2013", 2013, 0x0101, u"TfsDpfb13"},
    {u"FSDPP13", u"Daňové priznanie právnických osôb za rok 2013", 2013, 0x0201, u"TfsDpp13"},
    {u"FSPUZ13", u"Poznámky k účtovnej závierke k 31.12.2013", 2013, 0x0201, u"TfsPuz13"},
    {u"FSDPS13", u"Daň z motorových vozidiel za rok 2013", 2013, 0x0201, u"TfsDps13"},
    {u"FSDPFB12", u"Daňové priznanie fyzických osôb za rok 2012", 2012, 0x0101, u"TfsDpfb12"},
    {u"FSDPP12", u"Daňové priznanie právnických osôb za rok 2012", 2012, 0x0201, u"TfsDpp12"},
    {u"FSPUZ12", u"Poznámky k účtovnej závierke k 31.12.2012", 2012, 0x0201, u"TfsPuz12"},
    {u"FSDPS12", u"Daň z motorových vozidiel za rok 2012", 2012, 0x0201, u"TfsDps12"},
    {u"FSDPFB11", u"Daňové priznanie fyzických osôb za rok 2011", 2011, 0x0101, u"TfsDpfb11"},
    {u"FSDPP11", u"Daňové priznanie právnických osôb za rok 2011", 2011, 0x0201, u"TfsDpp11"},
    {u"FSPUZ11", u"Poznámky k účtovnej závierke k 31.12.2011", 2011, 0x0201, u"TfsPuz11"},
    {u"FSDPS11", u"Daň z motorových vozidiel za rok 2011", 2011, 0x0201, u"TfsDps11"},
    {u"FSDPFB10", u"Daňové priznanie fyzických osôb za rok 2010", 2010, 0x0101, u"TfsDpfb10"},
    {u"FSDPP10", u"Daňové priznanie právnických osôb za rok 2010", 2010, 0x0201, u"TfsDpp10"},
    {u"FSPUZ10", u"Poznámky k účtovnej závierke k 31.12.2010", 2010, 0x0201, u"TfsPuz10"},
    {u"FSDPFB09", u"Daňové priznanie fyzických osôb za rok 2009", 2009, 0x0101, u"TfsDpfb09"},
    {u"FSDPP09", u"Daňové priznanie právnických osôb za rok 2009", 2009, 0x0201, u"TfsDpp09"},
    {u"FSDPFB08", u"Daňové priznanie fyzických osôb za rok 2008", 2008, 0x0101, u"TfsDpfb08"},
    {u"FSDPP08", u"Daňové priznanie právnických osôb za rok 2008", 2008, 0x0201, u"TfsDpp08"},
    {u"FSDPFB07", u"Daňové priznanie fyzických osôb za rok 2007", 2007, 0x0101, u"TfsDpfb07"},
    {u"FSDPP07", u"Daňové priznanie právnických osôb za rok 2007", 2007, 0x0201, u"TfsDpp07"},
    {u"FSDPFB06", u"Daňové priznanie fyzických osôb za rok 2006", 2006, 0x0101, u"TfsDpfb06"},
    {u"FSDPP06", u"Daňové priznanie právnických osôb za rok 2006", 2006, 0x0201, u"TfsDpp06"},
    {u"FSDPFB05", u"Daňové priznanie fyzických osôb za rok 2005", 2005, 0x0101, u"TfsDpfb05"},
    {u"FSDPP05", u"Daňové priznanie právnických osôb za rok 2005", 2005, 0x0201, u"TfsDpp05"},
    {u"FSDPFB04", u"Daňové priznanie fyzických osôb za rok 2004", 2004, 0x0101, u"TfsDpfb04"},
    {u"FSDPP04", u"Daňové priznanie právnických osôb za rok 2004", 2004, 0x0201, u"TfsDpp04"},
    {u"FSDPFB03", u"Daňové priznanie fyzických osôb za rok 2003", 2003, 0x0101, u"TfsDpfb03"},
    {u"FSDPP03", u"Daňové priznanie právnických osôb za rok 2003", 2003, 0x0201, u"TfsDpp03"},
    {u"FSDPFB02", u"Daňové priznanie fyzických osôb za rok 2002", 2002, 0x0101, u"TfsDpfb02"},
    {u"FSDPP02", u"Daňové priznanie právnických osôb za rok 2002", 2002, 0x0201, u"TfsDpp02"},
    {u"FSDPFB01", u"Daňové priznanie fyzických osôb za rok 2001", 2001, 0x0101, u"TfsDpfb01"},
    {u"FSDPP01", u"Daňové priznanie právnických osôb za rok 2001", 2001, 0x0201, u"TfsDpp01"},
    {u"FSDPFB00", u"Daňové priznanie fyzických osôb za rok 2000", 2000, 0x0101, u"TfsDpfb00"},
};

// Year classes that derive from an earlier year's class rather than from their engine's base.
const char16_t* const kDerived[][2] = {
    {u"TfsDpfb19", u"TfsDpfb18"}, {u"TfsDpp20", u"TfsDpp19"},   {u"TfsDpp23", u"TfsDpp22"},
    {u"TfsDps17", u"TfsDps16"},   {u"TfsDps18", u"TfsDps16"},   {u"TfsDps19", u"TfsDps16"},
    {u"TfsDps21", u"TfsDps20"},   {u"TfsDps22", u"TfsDps20"},   {u"TfsDps24", u"TfsDps23"},
    {u"TfsPuz17", u"TfsPuz16"},   {u"TfsPuz18", u"TfsPuz17"},   {u"TfsPuz19", u"TfsPuz17"},
    {u"TfsPuz20", u"TfsPuz17"},   {u"TfsPuz21", u"TfsPuz17"},   {u"TfsPuz22", u"TfsPuz17"},
    {u"TfsPuz23", u"TfsPuz17"},   {u"TfsPuz24", u"TfsPuz17"},   {u"TfsPuz12", u"TfsPuz11"},
};

struct Registry {
    std::deque<FormClass> classes;   // stable addresses
    std::vector<TFormRec> rows;
    std::function<void(const QString&)> reporter;

    FormClass* find(const QString& name)
    {
        for (FormClass& c : classes)
            if (c.name == name)
                return &c;
        return nullptr;
    }
    FormClass* add(const QString& name, const FormClass* base, FormEngine engine)
    {
        classes.push_back(FormClass{name, base, engine, nullptr});
        return &classes.back();
    }

    Registry()
    {
        FormClass* drawn = add(QStringLiteral("TFormDef"), nullptr, FormEngine::Drawn);
        FormClass* child = add(QStringLiteral("TChildGenForm"), nullptr, FormEngine::Designed);
        FormClass* designed = add(QStringLiteral("TfsGenForm"), child, FormEngine::Designed);
        FormClass* czechPersonal = add(QStringLiteral("TfcDpfbn"), drawn, FormEngine::Drawn);
        // Bases first (a year's base is an older year, which comes later in the table).
        for (auto it = std::rbegin(kRows); it != std::rend(kRows); ++it) {
            const QString name = QString::fromUtf16(it->className);
            const bool slovak = (it->kind & 0xFF) == 1;
            const bool isDrawn = !slovak || it->year <= 2011 || name == u"TfsPuz12";
            const FormClass* base = isDrawn ? drawn : designed;
            if (name.startsWith(u"TfcDpfb"))
                base = czechPersonal;
            for (const auto& d : kDerived)
                if (name == QString::fromUtf16(d[0]))
                    base = find(QString::fromUtf16(d[1]));
            add(name, base, isDrawn ? FormEngine::Drawn : FormEngine::Designed);
        }
        rows.reserve(std::size(kRows));
        for (const Row& r : kRows)
            rows.push_back(TFormRec{QString::fromUtf16(r.code), QString::fromUtf16(r.caption), r.year, r.kind,
                                    find(QString::fromUtf16(r.className))});
    }
};

Registry& registry()
{
    static Registry r;
    return r;
}

TFormRec unexpected(const char* text)
{
    if (registry().reporter)
        registry().reporter(QString::fromLatin1(text));
    return {};
}

}  // namespace

void setRegistryReporter(std::function<void(const QString&)> reporter)
{
    registry().reporter = std::move(reporter);
}

const std::vector<TFormRec>& FormRegistry()
{
    return registry().rows;
}

TFormRec RecByCode(const QString& code)
{
    const QString upper = code.toUpper();
    for (const TFormRec& r : registry().rows)
        if (r.code == upper)
            return r;
    return {};
}

TFormRec RecByForm(const FormClass* instanceClass)
{
    if (instanceClass)
        for (const TFormRec& r : registry().rows)
            if (instanceClass->inheritsFrom(r.formClass))
                return r;
    return unexpected("RecByForm: neznama trida formulare");
}

TFormRec RecByClass(const FormClass* formClass)
{
    if (formClass)
        for (const TFormRec& r : registry().rows)
            if (r.formClass == formClass)
                return r;
    return unexpected("RecByClass: neznama trida formulare");
}

FormClass* FindFormClass(const QString& name)
{
    return registry().find(name);
}

}  // namespace daxel
