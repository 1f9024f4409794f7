// Ends one expansion of the configuration item lists (firmcfgitems.def, usercfgitems.def):
// every place that defines the CFG_* macros includes this after the lists.
#undef CFG_INT
#undef CFG_TEXT
#undef CFG_TEXT_SK
#undef CFG_SECRET
#undef CFG_BOOL
#undef CFG_DATE
#undef CFG_DATETIME
#undef CFG_AMOUNT
