// SPDX-License-Identifier: Apache-2.0

package main

import (
	"strings"
)

// ninjaFile is the part of a generated build file needed to expand one command: the global
// variables, each rule's variables, and each build statement's rule and variables by output.
type ninjaFile struct {
	globals map[string]string
	rules   map[string]map[string]string
	builds  map[string]*ninjaBuild
}

type ninjaBuild struct {
	rule    string
	outputs []string
	inputs  []string // explicit inputs, $in
	vars    map[string]string
}

// parseNinja reads the build file that the build system writes: joined continuation lines,
// "name = value" at the top, and indented variables under "rule" and "build".
func parseNinja(text string) *ninjaFile {
	file := &ninjaFile{
		globals: map[string]string{},
		rules:   map[string]map[string]string{},
		builds:  map[string]*ninjaBuild{},
	}
	text = strings.ReplaceAll(text, "$\n", "")
	var scope map[string]string
	for _, raw := range strings.Split(text, "\n") {
		line := strings.TrimLeft(raw, " ")
		indented := len(line) < len(raw)
		if line == "" || strings.HasPrefix(line, "#") {
			continue
		}
		switch {
		case indented && scope != nil:
			name, value := assignment(line)
			scope[name] = value
		case strings.HasPrefix(line, "rule "):
			scope = map[string]string{}
			file.rules[strings.TrimSpace(line[len("rule "):])] = scope
		case strings.HasPrefix(line, "build "):
			build := parseBuild(line[len("build "):])
			scope = build.vars
			for _, out := range build.outputs {
				file.builds[out] = build
			}
		case strings.HasPrefix(line, "pool "), strings.HasPrefix(line, "default "),
			strings.HasPrefix(line, "subninja "), strings.HasPrefix(line, "include "):
			scope = map[string]string{}
		default:
			scope = nil
			if strings.Contains(line, "=") {
				name, value := assignment(line)
				file.globals[name] = value
			}
		}
	}
	return file
}

func assignment(line string) (string, string) {
	i := strings.Index(line, "=")
	return strings.TrimSpace(line[:i]), strings.TrimLeft(line[i+1:], " ")
}

// parseBuild reads "outs [| implicit outs]: rule ins [| implicits] [|| order-only]".
func parseBuild(line string) *ninjaBuild {
	words := splitEscaped(line)
	build := &ninjaBuild{vars: map[string]string{}}
	i := 0
	for ; i < len(words); i++ {
		word := words[i]
		if strings.HasSuffix(word, ":") {
			if w := strings.TrimSuffix(word, ":"); w != "" && w != "|" {
				build.outputs = append(build.outputs, w)
			}
			i++
			break
		}
		if word != "|" {
			build.outputs = append(build.outputs, word)
		}
	}
	if i < len(words) {
		build.rule = words[i]
		for _, word := range words[i+1:] {
			if word == "|" || word == "||" || word == "|@" {
				break
			}
			build.inputs = append(build.inputs, word)
		}
	}
	return build
}

// splitEscaped splits on unescaped spaces and resolves "$ ", "$:" and "$$" in paths.
func splitEscaped(line string) []string {
	var words []string
	var word strings.Builder
	for i := 0; i < len(line); i++ {
		c := line[i]
		if c == '$' && i+1 < len(line) {
			word.WriteByte(line[i+1])
			i++
			continue
		}
		if c == ' ' {
			if word.Len() > 0 {
				words = append(words, word.String())
				word.Reset()
			}
			continue
		}
		word.WriteByte(c)
	}
	if word.Len() > 0 {
		words = append(words, word.String())
	}
	return words
}

// expand evaluates text in the scope of a build statement: its own variables, then its rule's,
// then the globals; $in and $out are its paths.
func (f *ninjaFile) expand(text string, build *ninjaBuild) string {
	lookup := func(name string) string {
		switch name {
		case "in":
			return strings.Join(build.inputs, " ")
		case "out":
			return strings.Join(build.outputs, " ")
		}
		if v, ok := build.vars[name]; ok {
			return f.expand(v, &ninjaBuild{vars: map[string]string{}})
		}
		if v, ok := f.rules[build.rule][name]; ok {
			return f.expand(v, build)
		}
		if v, ok := f.globals[name]; ok {
			return f.expand(v, &ninjaBuild{vars: map[string]string{}})
		}
		return ""
	}
	var out strings.Builder
	for i := 0; i < len(text); i++ {
		c := text[i]
		if c != '$' || i+1 == len(text) {
			out.WriteByte(c)
			continue
		}
		next := text[i+1]
		switch {
		case next == '{':
			end := strings.IndexByte(text[i:], '}')
			out.WriteString(lookup(text[i+2 : i+end]))
			i += end
		case isNameChar(next):
			j := i + 1
			for j < len(text) && isNameChar(text[j]) {
				j++
			}
			out.WriteString(lookup(text[i+1 : j]))
			i = j - 1
		default: // "$$", "$ ", "$:"
			out.WriteByte(next)
			i++
		}
	}
	return out.String()
}

func isNameChar(c byte) bool {
	return c == '_' || c == '-' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
}
