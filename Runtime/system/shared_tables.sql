-- The shared tables of a program folder's Sys folder, one statement a line: SysVar, the named
-- system values, and dmuser, one row for each running copy of the application. The sample
-- folder script runs these lines through foxsql; the build makes them the constants of
-- runtime/system/shared_table_schemas.h for the tests and benchmarks.
CREATE TABLE SysVar FREE (name C(20), Value C(50) NULL)
CREATE TABLE dmuser FREE (user C(40), on_line N(1), datei C(10), timei N(10), session N(10))
