# The project's commands. See README.md.
.PHONY: deps build build-asan test test-default test-asan fuzz demo clean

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

# The conversion engine's fuzzer for a bounded time (FUZZ_SECONDS, default 60).
FUZZ_SECONDS ?= 60
fuzz: deps
	bash fuzz/run.sh $(FUZZ_SECONDS)

demo: build
	@bash samples/demo.sh

clean:
	rm -rf build build-asan build-fuzz
