# The Debian package: tools/package-deb.sh builds it from the installed layout above. Its test
# builds it, runs lintian and starts the three programs from an unpacked scratch root. The
# sanitizer build leaves it out: it checks the package, not the code.
if(SUITE_TESTS AND NOT SUITE_SANITIZE)
  add_test(NAME package_deb_tests
    COMMAND ${PROJECT_SOURCE_DIR}/packaging/tests/package_test.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(package_deb_tests PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 600)
endif()
