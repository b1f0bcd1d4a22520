// A shared library that is not a package: it exports no entry table.
extern "C" int fixture_not_a_package() { return 1; }
