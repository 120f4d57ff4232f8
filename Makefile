# The project's commands. See README.md.
.PHONY: deps build build-asan test test-default test-asan demo clean

deps:
	@bash scripts/deps.sh

build: deps
	cmake --preset default
	cmake --build --preset default

build-asan: deps
	cmake --preset asan
	cmake --build --preset asan

test-default: build
	ctest --preset default

test-asan: build-asan
	ctest --preset asan

# Both builds, each with its whole test suite.
test: test-default test-asan

demo: build
	@bash samples/demo.sh

clean:
	rm -rf build build-asan
